#pragma once
// The properties grid on screen: the main window's two-column table
// (MSFlexGrid1) as the PropertyGrid the headless rows are written into.
#include "views/trees/properties.h"

class QTableWidget;

class FlexGridView : public PropertyGrid {
 public:
  explicit FlexGridView(QTableWidget& grid) : grid_(grid) {}
  void Clear() override;
  // Appends a row, label in column 0, value in column 1, and makes the
  // value cell the current cell.
  void AddRow(const std::string& label, const std::string& value) override;

 private:
  QTableWidget& grid_;
};
