#include <QApplication>

#include "app/frmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorvane");
  frmMain w;
  w.show();
  return app.exec();
}
