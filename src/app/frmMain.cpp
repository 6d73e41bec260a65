#include "app/frmMain.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Zorvane - ");
  resize(1024, 700);
}
