#include "app/frmMain.h"

#include <gtest/gtest.h>

TEST(MainWindow, CaptionAtStart) {
  frmMain w;
  EXPECT_EQ(w.windowTitle(), QString("Zorvane - "));
}
