#pragma once
// The progress window: every long operation runs inside it.
//
// A caller writes the operation's name into gProgressAction and shows the
// window (ShowModal, or ShowModeless for the call analysis). The window runs
// the named operation from its activation, synchronously: the operation
// reports into the window's controls, yields to the window system between
// its steps (the window repaints, the cancel button works) and stops when
// gAbbruch is set. Closing the window while an operation runs asks whether
// to cancel; Yes sets gAbbruch and closes the window, the operation ends at
// its next poll. The Show calls return when the operation has returned and
// the window is closed.
//
// The window is "loaded" anew for every run: its controls start from their
// design values (labels "Element" and "Progress-Info", bar at 0 of 100,
// empty Tag) and Form_Load captions the cancel button. Writing a control
// through the setters below loads the window first, so a caller can prepare
// the labels before showing it.
#include <QDialog>
#include <QString>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// An optional animation played while an operation runs. It plays only when
// its file was opened (the file is optional; without it nothing is shown).
class AnimationBox : public QWidget {
  Q_OBJECT
 public:
  explicit AnimationBox(QWidget* parent = nullptr);
  // Opens an animation file; false (and nothing shown) when it is missing.
  bool Open(const QString& path);
  void Play();
  void Stop();
  void Close();
  bool IsOpen() const { return open_; }
  bool IsPlaying() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer_;
  bool open_ = false;
  int frame_ = 0;
};

class frmProgress : public QDialog {
  Q_OBJECT

 public:
  explicit frmProgress(QWidget* parent = nullptr);
  ~frmProgress() override;

  // Controls (names as the program uses them).
  QPushButton* Command1;        // cancel
  QProgressBar* pgsProjekt;     // overall progress
  QLabel* labProgressInfo;      // what is being done
  QLabel* labModul;             // the element being processed
  QLabel* labModulProgress;     // a bar that grows by a fixed step
  AnimationBox* Animation1;     // optional animation
  QFrame* Shape1;               // frame

  // Window state; survives the window's unloading.
  bool Busy = false;
  double ModulBarWidth = 0;   // twips
  double ModulBarStep = 0;    // twips
  // "exit" marks a normal end; empty in a freshly loaded window.
  QString Tag;

  // --- the calling protocol
  // Shows the window modal and runs gProgressAction; returns when done.
  // The window belongs to `owner`'s window (by default the main window);
  // afterwards the window that was active gets the keyboard back, its
  // focus where it was.
  void ShowModal(QWidget* owner = nullptr);
  // Shows the window without modality, kept above `owner` (by default the
  // main window), and runs gProgressAction; returns when done, as above.
  void ShowModeless(QWidget* owner);
  bool IsLoaded() const { return loaded_; }
  // Loads the window when it is not loaded (design values, Form_Load).
  void Load();
  // Closes the window: without a question after a normal end (Tag "exit"),
  // else with the cancel question. False when the user kept it open.
  bool Unload();

  // --- what the operations write (each loads the window first)
  void SetCaption(const std::string& text);       // Windows-1252
  void SetProgressInfo(const std::string& text);
  void SetModul(const std::string& text);
  void SetMin(long value);
  void SetMax(long value);
  void SetValue(long value);
  long Min() const;
  long Max() const;
  long Value() const;
  // Advances the bar by one while its value is below its maximum.
  void Progressiere_mal();
  // The per-module bar: grows by ModulBarStep.
  void Progressiere_mal_Modul();
  void Progressiere_mal_Modul_Init(double& step);
  // Sizes the animation (twips) and sets it above the right end of the
  // bar: its bottom on the bar's top, its right edge on the bar's right
  // edge. A new load puts it back in its design place.
  void PlaceAnimationOverBar(double widthTwips, double heightTwips);
  // Opens and plays the animation file of the program's folder when it
  // exists (MEDIA/FINDFILE.AVI).
  void PlayAnimationIfPresent();
  static std::string AnimationFile();

  // --- handlers
  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  // The cancel question; sets cancel to true to keep the window.
  void Form_Unload(bool& cancel);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void DesignValues();
  void Show(bool modal, QWidget* owner);

  bool loaded_ = false;
  bool activated_ = false;  // the operation of this load has been started
};

// The one progress window; created on first use.
extern frmProgress* gFrmProgress;
frmProgress& ProgressWindow();
// Whether a long operation is running in the progress window right now, or
// a node activation (which lets queued events run on its way): commands
// that would replace or destroy the project wait for neither.
bool LongOperationRunning();
