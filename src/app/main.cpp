#include <QApplication>

#include "app/outside_qt.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorvane");
  // The progress window, the trees and the graph behind the core's outside
  // interfaces; the start routine adds the error window, yield and cursor.
  InstallQtOutside();
  Main();
  return app.exec();
}
