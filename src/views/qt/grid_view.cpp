/*
 * Fills the two-column table with read-only label and value rows, keeping the value cell visible
 * and the label column in sight.
 */
#include "views/qt/grid_view.h"

#include <QScrollBar>
#include <QTableWidget>

#include "app/win1252.h"

void FlexGridView::Clear() { grid_.setRowCount(0); }

void FlexGridView::AddRow(const std::string& label, const std::string& value) {
  // Appending at rowCount keeps rows in call order, and after Clear the first row is 0.
  const int row = grid_.rowCount();
  grid_.insertRow(row);
  auto* labelItem = new QTableWidgetItem(win1252::ToQString(label));
  // Both cells lose their editable flag, so the table only changes through AddRow.
  labelItem->setFlags(labelItem->flags() & ~Qt::ItemIsEditable);
  auto* valueItem = new QTableWidgetItem(win1252::ToQString(value));
  valueItem->setFlags(valueItem->flags() & ~Qt::ItemIsEditable);
  grid_.setItem(row, 0, labelItem);
  grid_.setItem(row, 1, valueItem);
  grid_.setCurrentCell(row, 1);
  // Making the value cell current scrolls it into view; the labels stay in
  // sight.
  grid_.horizontalScrollBar()->setValue(0);
}
