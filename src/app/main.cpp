#include <QApplication>

#include "app/outside_qt.h"
#include "app/startup.h"
#include "core/huge_heap.h"

int main(int argc, char** argv) {
  StartWithHeapOnHugePages(argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorvane");
  // The start routine installs the error window, yield and cursor and shows
  // the main window; then questions go through the dialogs interface and
  // progress, the trees and the graph get their windows.
  Main();
  InstallQtOutside();
  return app.exec();
}
