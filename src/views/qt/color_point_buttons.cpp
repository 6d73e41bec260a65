/*
 * Enables or disables a button by key in whichever of the two toolbars holds it, checking the
 * calls toolbar first.
 */
#include "views/qt/color_point_buttons.h"

#include "app/menus.h"
#include "core/errors.h"

void ToolbarColorPoints::SetButtonEnabled(const std::string& key, bool enabled) {
  const QString k = QString::fromStdString(key);
  for (KeyedToolBar* bar : {&calls_, &calledBy_}) {
    if (bar->Button(k)) {
      bar->SetEnabled(k, enabled);
      return;
    }
  }
  Raise(35601, "Element not found");
}
