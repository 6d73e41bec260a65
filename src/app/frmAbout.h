#pragma once
// The about window: the product's name and picture, the version, a short
// authorship notice and the address of the product's web page. Clicking the
// address opens the page and closes the window; any other click in the
// window, or any key, closes it. Each showing builds a new window.
#include <QDialog>
#include <QPixmap>
#include <functional>

class QFrame;
class QLabel;

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  // Shows a new about window modal over owner and returns when it closed.
  static void ShowAbout(QWidget* owner);
  // How ShowAbout runs the window (by default its exec()). Tests install a
  // runner; an empty function puts exec() back.
  using Runner = std::function<void(frmAbout&)>;
  static void SetRunner(Runner runner);

  // "Version  " (the word and two blanks) and the three numbers joined by
  // ".": "Version  4.0.12".
  static QString VersionLine(int major, int minor, int revision);
  // The program's own version line.
  static QString VersionLine();
  // The authorship notice.
  static QString CopyrightNotice();
  // The product's picture, drawn here (a small call graph), size x size
  // pixels.
  static QPixmap ProductPicture(int size);

  QLabel* lblTitle;      // "Zorvane"
  QLabel* lblVersion;    // the version line
  QLabel* labCopyright;  // the authorship notice
  QLabel* labLink;       // the web page's address
  QLabel* Image2;        // the product's picture
  QFrame* shpRahmen;     // the frame around the contents

  // Sets the version line and the notice.
  void Form_Load();
  // Opens the web page (Open_Link), then closes the window.
  void labLink_Click();

  // True once the window was closed by any of its ways out.
  bool IsUnloaded() const { return unloaded_; }
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool unloaded_ = false;
};

// The about window while it is shown; null otherwise.
extern frmAbout* gFrmAbout;
