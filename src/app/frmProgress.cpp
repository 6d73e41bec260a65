/*
 * Runs one long operation, chosen by gProgressAction, inside a progress window and shows its
 * progress, with an AnimationBox that draws a sheet and a circling magnifier. Show loads the
 * window and activates it. The first activation after each load looks the action up, runs its
 * driver and after-step under Trap, then unloads with Tag set to "exit" so no cancel question is
 * asked. Cancel, Escape or the close box ask a yes/no question; yes sets gAbbruch and clears the
 * action. Each text and bar setter loads the window first; the per-module bar is a label whose
 * width follows a twips total divided by 15.
 */
#include "app/frmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "model/clsProjekt.h"
#include "app/dialogs.h"
#include "app/frmMain.h"
#include "app/progress_actions.h"
#include "app/startup.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/outside.h"

// The single progress window: ProgressWindow creates it on first use and the destructor resets
// this to null.
frmProgress* gFrmProgress = nullptr;

frmProgress& ProgressWindow() {
  if (!gFrmProgress) gFrmProgress = new frmProgress();
  return *gFrmProgress;
}

// True while the progress window runs an operation or while the main window is activating a node.
bool LongOperationRunning() {
  return (gFrmProgress && gFrmProgress->Busy) || (gFrmMain && gFrmMain->ActivatingNode);
}

namespace {

// Twips become pixels by dividing by this: 1500 twips are 100 pixels.
constexpr double kTwipsPerPixel = 15;

QString T(long n) { return win1252::ToQString(gText.TextNr(n)); }

}  // namespace

// ---------------------------------------------------------------------------
// AnimationBox

AnimationBox::AnimationBox(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  // Twelve frames of 120 ms each make one round of the magnifier in 1.44 seconds.
  timer_->setInterval(120);
  connect(timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % 12;
    update();
  });
  hide();
}

bool AnimationBox::Open(const QString& path) {
  // Opens only when path names an existing file; the file is never read, because paintEvent draws
  // every frame, and the box is visible only while open.
  open_ = !path.isEmpty() && QFileInfo(path).isFile();
  frame_ = 0;
  setVisible(open_);
  return open_;
}

void AnimationBox::Play() {
  // Without a successful Open, Play does nothing.
  if (open_) timer_->start();
}

void AnimationBox::Stop() { timer_->stop(); }

void AnimationBox::Close() {
  Stop();
  open_ = false;
  hide();
}

bool AnimationBox::IsPlaying() const { return timer_->isActive(); }

void AnimationBox::paintEvent(QPaintEvent*) {
  // A sheet of paper and a magnifying glass that walks over it.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect().adjusted(2, 2, -2, -2);
  // The sheet is three quarters as wide as the box is high and sits at its left edge.
  const QRectF sheet(r.left(), r.top(), r.height() * 0.75, r.height());
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRect(sheet);
  for (int i = 1; i <= 4; ++i) {
    const double y = sheet.top() + sheet.height() * i / 5.0;
    p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
  }
  // Frame 3 gives a phase of π/2: the glass is centred horizontally and lowered by a quarter of
  // the sheet height.
  const double phase = frame_ / 12.0 * 2 * M_PI;
  const double cx = sheet.center().x() + std::cos(phase) * sheet.width() * 0.3;
  const double cy = sheet.center().y() + std::sin(phase) * sheet.height() * 0.25;
  const double rad = sheet.width() * 0.28;
  p.setPen(QPen(QColor(40, 70, 140), 2));
  p.setBrush(QColor(200, 225, 255, 140));
  p.drawEllipse(QPointF(cx, cy), rad, rad);
  p.drawLine(QPointF(cx + rad * 0.7, cy + rad * 0.7), QPointF(cx + rad * 1.6, cy + rad * 1.6));
}

// ---------------------------------------------------------------------------
// frmProgress

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(400, 146);

  labProgressInfo = new QLabel(this);
  labProgressInfo->setGeometry(12, 10, 376, 18);
  labModul = new QLabel(this);
  labModul->setGeometry(12, 32, 376, 18);
  pgsProjekt = new QProgressBar(this);
  pgsProjekt->setGeometry(12, 56, 376, 22);
  pgsProjekt->setTextVisible(false);
  Animation1 = new AnimationBox(this);
  Animation1->setGeometry(12, 52, 48, 30);
  Shape1 = new QFrame(this);
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setGeometry(12, 86, 376, 10);
  labModulProgress = new QLabel(this);
  labModulProgress->setAutoFillBackground(true);
  QPalette pal = labModulProgress->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 128));
  labModulProgress->setPalette(pal);
  // The per-module bar starts at zero width, one pixel inside the Shape1 frame.
  labModulProgress->setGeometry(13, 87, 0, 8);
  Command1 = new QPushButton(this);
  Command1->setGeometry(150, 106, 100, 28);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  // Until Form_Load runs, the captions are the English design texts.
  DesignValues();
}

void frmProgress::DesignValues() {
  setWindowTitle(dialogs::AppTitle());
  Command1->setText(QStringLiteral("Cancel"));
  labModul->setText(QStringLiteral("Element"));
  labProgressInfo->setText(QStringLiteral("Progress-Info"));
  pgsProjekt->setRange(0, 100);
  pgsProjekt->setValue(0);
  Animation1->Close();
  Animation1->setGeometry(12, 52, 48, 30);
  // A cleared Tag makes the next close ask the cancel question again.
  Tag.clear();
}

void frmProgress::Load() {
  // Loads once per showing; every setter calls this, so writing to an unloaded window first resets
  // it to its design values.
  if (loaded_) return;
  DesignValues();
  loaded_ = true;
  // With activated_ cleared, the next activation may run an operation again.
  activated_ = false;
  Form_Load();
}

void frmProgress::Form_Load() { Command1->setText(T(51)); }

frmProgress::~frmProgress() {
  if (gFrmProgress == this) gFrmProgress = nullptr;
}

void frmProgress::ShowModal(QWidget* owner) { Show(true, owner); }

void frmProgress::ShowModeless(QWidget* owner) { Show(false, owner); }

void frmProgress::Show(bool modal, QWidget* owner) {
  // The window belongs to the main window (or the caller's window): it
  // stays above it, and the window system gives the keyboard back to it.
  QWidget* parent = owner ? owner->window() : static_cast<QWidget*>(gFrmMain);
  if (parent && parentWidget() != parent) setParent(parent, windowFlags());
  // Where the keyboard was, to give it back when the operation is done.
  const QPointer<QWidget> activeBefore = QApplication::activeWindow();
  const QPointer<QWidget> focusBefore = QApplication::focusWidget();
  Load();
  setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  show();
  activateWindow();
  Form_Activate();
  // Form_Activate normally runs the operation and unloads, which hides the window; only a window
  // that is still open skips handing the keyboard back.
  if (isVisible()) return;  // still open (a test that runs nothing, say)
  // The keyboard goes back to the window that was active before, or to the parent when that was
  // this window or is gone.
  QWidget* back = activeBefore && activeBefore != this ? activeBefore.data() : parent;
  if (back && back->isVisible()) back->activateWindow();
  if (focusBefore && focusBefore->isVisible() && focusBefore->window() == back) focusBefore->setFocus();
}

void frmProgress::Form_Activate() {
  // The per-module bar starts empty at every activation.
  labModulProgress->resize(0, labModulProgress->height());
  // Guards against re-entry: an activation change during the run, such as one caused by a message
  // box, arrives here while Busy is set.
  if (Busy) return;  // an operation is running; it is not started again
  // Only a window on screen runs its operation, once per load (a late
  // activation event of an earlier run must not start anything).
  if (!loaded_ || activated_ || !isVisible()) return;
  activated_ = true;

  // A copy, because a confirmed cancel clears gProgressAction during the run.
  const std::string action = gProgressAction;
  const progress::ActionRow* row = progress::Find(action);
  if (row && row->target != progress::Target::Nothing) {
    Busy = true;
    const progress::Driver driver = progress::DriverOf(action);
    if (!driver) {
      // The operation is not part of this build: say so, and let the caller
      // see it as not done.
      Report_Error("frmProgress: Form_Activate", 438,
                   "The operation \"" + action + "\" is not available in this version.");
      gAbbruch = true;
    } else if (row->target == progress::Target::Project && !gProjekt) {
      Report_Error("frmProgress: Form_Activate", vberr::ObjectMissing,
                   "No project is open for the operation \"" + action + "\".");
      gAbbruch = true;
    } else {
      // An error that comes again in this operation is shown once; the
      // end says how often it came.
      const ErrorRun run;
      Trap("frmProgress: " + action, driver);
      // The after-step runs only when the driver exists, and only after the driver has returned.
      if (const progress::Driver after = progress::AfterStepOf(action))
        Trap("frmProgress: " + action, after);
    }
    Busy = false;
  }
  // A normal end closes the window without the cancel question; after a
  // confirmed cancel it is closed already.
  if (loaded_) {
    Tag = QStringLiteral("exit");
    Unload();
  }
}

void frmProgress::Command1_Click() { Unload(); }

void frmProgress::Form_Unload(bool& cancel) {
  // Tag "exit" marks a normal end, which closes without asking.
  if (Tag == QLatin1String("exit")) return;
  dialogs::Box box;
  box.text = T(69);
  box.icon = dialogs::Icon::Question;
  // Yes ends the window and leaves gAbbruch set; No sets cancel, so Unload returns false and the
  // window stays.
  if (dialogs::Current().AskYesNo(box)) {
    gAbbruch = true;
    gProgressAction.clear();
    Animation1->Stop();
  } else {
    cancel = true;
  }
}

bool frmProgress::Unload() {
  // Unloading a window that is not loaded succeeds without asking.
  if (!loaded_) return true;
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel) return false;
  loaded_ = false;
  Animation1->Stop();
  hide();
  // The window system's own window goes too: a focus event that arrives
  // late for it (the window is shown and closed within moments) would
  // otherwise make the hidden window the one the keyboard goes to.
  destroy();
  return true;
}

void frmProgress::closeEvent(QCloseEvent* event) {
  // Qt's own close is ignored; Unload hides the window itself, or keeps it when the question is
  // answered No.
  event->ignore();
  Unload();
}

// Escape takes the same path as the close box and Cancel.
void frmProgress::reject() { Unload(); }

void frmProgress::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Every activation while the window is visible reaches Form_Activate; its flags let only the
  // first one run the operation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

// --- what the operations write

void frmProgress::SetCaption(const std::string& text) {
  Load();
  setWindowTitle(win1252::ToQString(text));
}

void frmProgress::SetProgressInfo(const std::string& text) {
  Load();
  labProgressInfo->setText(win1252::ToQString(text));
}

void frmProgress::SetModul(const std::string& text) {
  Load();
  labModul->setText(win1252::ToQString(text));
}

namespace {
// Narrows a long to the int range the progress bar takes; values beyond either bound stop at
// ±2147483647.
int Clamp(long v) {
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L) return -2147483647;
  return static_cast<int>(v);
}
}  // namespace

void frmProgress::SetMin(long value) {
  Load();
  // A minimum above the current maximum raises error 380; a current value below the new minimum is
  // raised to it.
  if (value > pgsProjekt->maximum()) Raise(380, "Invalid property value");
  pgsProjekt->setMinimum(Clamp(value));
  if (pgsProjekt->value() < pgsProjekt->minimum()) pgsProjekt->setValue(pgsProjekt->minimum());
}

void frmProgress::SetMax(long value) {
  Load();
  // A maximum below the current minimum raises error 380; a current value above the new maximum is
  // lowered to it.
  if (value < pgsProjekt->minimum()) Raise(380, "Invalid property value");
  pgsProjekt->setMaximum(Clamp(value));
  if (pgsProjekt->value() > pgsProjekt->maximum()) pgsProjekt->setValue(pgsProjekt->maximum());
}

void frmProgress::SetValue(long value) {
  Load();
  // A value outside the current range raises error 380 before the bar changes.
  if (value < pgsProjekt->minimum() || value > pgsProjekt->maximum())
    Raise(380, "Invalid property value");
  pgsProjekt->setValue(Clamp(value));
}

long frmProgress::Min() const { return pgsProjekt->minimum(); }
long frmProgress::Max() const { return pgsProjekt->maximum(); }
long frmProgress::Value() const { return pgsProjekt->value(); }

void frmProgress::Progressiere_mal() {
  Trap("frmProgress: Progressiere_mal", [&] {
    Load();
    // At the maximum the bar stays put without raising an error.
    if (pgsProjekt->maximum() > pgsProjekt->value()) pgsProjekt->setValue(pgsProjekt->value() + 1);
  });
}

void frmProgress::Progressiere_mal_Modul() {
  Trap("frmProgress: Progressiere_mal_Modul", [&] {
    Load();
    ModulBarWidth += ModulBarStep;
    // ModulBarWidth adds up in twips: with a step of 750, two calls give 1500 twips, which is 100
    // pixels.
    const int px = static_cast<int>(std::lround(ModulBarWidth / kTwipsPerPixel));
    if (px < 0) Raise(380, "Invalid property value");
    labModulProgress->resize(px, labModulProgress->height());
  });
}

void frmProgress::Progressiere_mal_Modul_Init(double& step) {
  Trap("frmProgress: Progressiere_mal_Modul_Init", [&] {
    Load();
    ModulBarWidth = 0;
    labModulProgress->resize(0, labModulProgress->height());
    // step is only read; the next Progressiere_mal_Modul calls add it to the width.
    ModulBarStep = step;
  });
}

std::string frmProgress::AnimationFile() {
  std::string folder = gAppPath;
  // A '/' is appended only when missing; an empty gAppPath gives the relative path
  // MEDIA/FINDFILE.AVI.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "MEDIA/FINDFILE.AVI";
}

void frmProgress::PlaceAnimationOverBar(double widthTwips, double heightTwips) {
  Load();
  const int w = static_cast<int>(std::lround(widthTwips / kTwipsPerPixel));
  const int h = static_cast<int>(std::lround(heightTwips / kTwipsPerPixel));
  const QRect bar = pgsProjekt->geometry();
  // Right edges line up and the box sits just above the bar: 720 by 450 twips is 48 by 30 pixels,
  // and the bar at x 12, y 56, width 376 puts the box at x 340, y 26.
  Animation1->setGeometry(bar.x() + bar.width() - w, bar.y() - h, w, h);
}

void frmProgress::PlayAnimationIfPresent() {
  Load();
  // QFile::decodeName turns the 8-bit path into a QString in the local file-name encoding.
  if (Animation1->Open(QFile::decodeName(AnimationFile().c_str()))) Animation1->Play();
}
