// The about window: its texts, the version line, the web link, and that
// every click and every key closes it.
#include "app/frmAbout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

#include "app/links.h"
#include "support/fakes.h"

namespace {

// Nothing is launched: links are recorded.
class AboutWindow : public ::testing::Test {
 protected:
  // Links are routed to a recorder, so a click on the link only adds its URL text to opened and
  // reports success; nothing is launched.
  void SetUp() override {
    SetLinkOpener([this](const QUrl& url) {
      opened.push_back(url.toString());
      return true;
    });
  }
  // Both hooks go back to nullptr after each test, so neither the recorder, which captures this
  // fixture, nor a runner is left in place once the fixture is gone.
  void TearDown() override {
    SetLinkOpener(nullptr);
    frmAbout::SetRunner(nullptr);
  }

  // Sends a press and then a release at (2, 2) in the target's own coordinates, with the global
  // point mapped from there. The release carries NoButton as the buttons still held, because the
  // button is up by then. sendEvent delivers at once, so the effect can be checked on return.
  static void Release(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }

  // Only a key press is sent, with no release, so the window has to react to the press itself.
  static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }

  RecordingOutside out;  // the busy cursor around a link, errors
  // The opened URLs in order; empty means no link was followed.
  QStringList opened;
};

TEST_F(AboutWindow, Texts) {
  frmAbout w;
  // Constructing the window makes it the one gFrmAbout points to.
  EXPECT_EQ(gFrmAbout, &w);
  EXPECT_EQ(w.windowTitle(), QString("About Zorvane Beta"));
  EXPECT_EQ(w.lblTitle->text(), QString("Zorvane"));
  EXPECT_EQ(w.lblTitle->font().family(), QString("Arial Black"));
  // The version line is checked against the three constants, "Version" and two blanks, and also
  // against VersionText, so both ways of writing it must agree.
  EXPECT_EQ(w.lblVersion->text(),
            QString("Version  %1.%2.%3")
                .arg(product::kVersionMajor)
                .arg(product::kVersionMinor)
                .arg(product::kVersionRevision));
  EXPECT_EQ(w.lblVersion->text(), "Version  " + product::VersionText());
  EXPECT_TRUE(w.labCopyright->text().contains("Zorvane"));
  EXPECT_EQ(w.labCopyright->text(), frmAbout::CopyrightNotice());
  EXPECT_EQ(w.labLink->text(), QString(product::kWebPage));
  EXPECT_FALSE(w.Image2->pixmap().isNull());
  EXPECT_NE(w.shpRahmen->frameShape(), QFrame::NoFrame);
}

TEST(AboutVersionLine, WordTwoBlanksAndThreeNumbers) {
  struct Case {
    int major, minor, revision;
    const char* expected;
  };
  // Zeros are kept and numbers of several digits are not padded: 0, 1, 0 gives "Version  0.1.0".
  const Case cases[] = {
      {4, 0, 12, "Version  4.0.12"},
      {0, 1, 0, "Version  0.1.0"},
      {10, 20, 300, "Version  10.20.300"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frmAbout::VersionLine(c.major, c.minor, c.revision), QString(c.expected));
}

// The picture is drawn here: not empty, not one flat colour, transparent
// corners, and the same at every size asked for.
TEST(AboutPicture, DrawnOwnPicture) {
  for (int size : {32, 96, 200}) {
    // Each size must give an image of exactly that many pixels on a side.
    const QImage image = frmAbout::ProductPicture(size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    QSet<QRgb> colours;
    // Every third pixel in each direction is sampled: at size 32 that is 11 x 11 = 121 samples,
    // and more than 4 distinct colours must appear among them.
    for (int y = 0; y < size; y += 3)
      for (int x = 0; x < size; x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << size;
  }
}

TEST_F(AboutWindow, EveryKeyCloses) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };
  const Case cases[] = {
      {"Escape", Qt::Key_Escape, Qt::NoModifier, {}},
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
      {"a letter", Qt::Key_A, Qt::NoModifier, "a"},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {}},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, {}},
      {"F1", Qt::Key_F1, Qt::NoModifier, {}},
      {"Space", Qt::Key_Space, Qt::NoModifier, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each key, so each key is tried on a freshly shown window.
    frmAbout w;
    w.show();
    ASSERT_TRUE(w.isVisible());
    Key(&w, c.key, c.modifiers, c.text);
    EXPECT_FALSE(w.isVisible());
    // Being hidden is not enough: the window must also report itself unloaded.
    EXPECT_TRUE(w.IsUnloaded());
  }
  // No key follows the web link.
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutWindow, EveryClickCloses) {
  struct Case {
    const char* name;
    // The target is picked by a function because the widgets exist only once each case's window
    // has been built.
    std::function<QWidget*(frmAbout&)> target;
    Qt::MouseButton button;
  };
  const Case cases[] = {
      {"the window", [](frmAbout& w) { return static_cast<QWidget*>(&w); }, Qt::LeftButton},
      {"the frame", [](frmAbout& w) { return static_cast<QWidget*>(w.shpRahmen); }, Qt::LeftButton},
      {"the title", [](frmAbout& w) { return static_cast<QWidget*>(w.lblTitle); }, Qt::LeftButton},
      {"the version", [](frmAbout& w) { return static_cast<QWidget*>(w.lblVersion); }, Qt::LeftButton},
      {"the notice", [](frmAbout& w) { return static_cast<QWidget*>(w.labCopyright); }, Qt::LeftButton},
      {"the picture", [](frmAbout& w) { return static_cast<QWidget*>(w.Image2); }, Qt::LeftButton},
      {"right button on the title", [](frmAbout& w) { return static_cast<QWidget*>(w.lblTitle); },
       Qt::RightButton},
      {"right button on the link", [](frmAbout& w) { return static_cast<QWidget*>(w.labLink); },
       Qt::RightButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmAbout w;
    w.show();
    Release(c.target(w), c.button);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.IsUnloaded());
  }
  // Not even a right click on the link opens the page.
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutWindow, LinkOpensThePageAndCloses) {
  frmAbout w;
  w.show();
  Release(w.labLink);
  // Exactly one URL, the web page, is opened by a left click on the link.
  EXPECT_EQ(opened, QStringList({QUrl(product::kWebPage).toString()}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.IsUnloaded());
  // Following the link reports no error.
  EXPECT_TRUE(out.errors.empty());
}

// ShowAbout runs its own modal loop; a key inside it closes the window, and
// the next showing is a new window.
TEST_F(AboutWindow, ShowAboutIsModalAndClosedByAKey) {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If the window stays open for 5 seconds, the watchdog fails the test and rejects the window, so
  // the run ends instead of hanging in the modal loop.
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the about window was left open";
    if (gFrmAbout) gFrmAbout->reject();
  });
  for (int showing = 0; showing < 2; ++showing) {
    frmAbout* seen = nullptr;
    // A zero-delay timer fires only once ShowAbout's own loop is handling events, so the window is
    // checked while it is shown and modal, then closed with Escape.
    QTimer::singleShot(0, [&] {
      seen = gFrmAbout;
      ASSERT_NE(gFrmAbout, nullptr);
      EXPECT_TRUE(gFrmAbout->isModal());
      EXPECT_EQ(QApplication::activeModalWidget(), gFrmAbout);
      Key(gFrmAbout, Qt::Key_Escape);
    });
    watchdog.start(5000);
    // ShowAbout returns only after the window has closed.
    frmAbout::ShowAbout(nullptr);
    watchdog.stop();
    EXPECT_NE(seen, nullptr);
    // After closing, gFrmAbout is null again, so the second pass must show a new window.
    EXPECT_EQ(gFrmAbout, nullptr);
  }
}

// Picture of the window for the documentation: run with
// ZV_DIALOG_SHOTS=<folder> to write about.png.
TEST_F(AboutWindow, Screenshot) {
  const QByteArray dir = qgetenv("ZV_DIALOG_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_DIALOG_SHOTS to write the picture";
  frmAbout w;
  w.show();
  // The window is shown before grab so that the saved picture has its laid-out size.
  EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(dir) + "/about.png"));
}

}  // namespace
