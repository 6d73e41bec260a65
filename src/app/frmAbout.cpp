/*
 * Builds and runs a modal about box: a framed row with a painted emblem beside title, version,
 * notice and link labels. gFrmAbout points at the living window, so ShowAbout raises an open one
 * instead of making a second. Otherwise ShowAbout creates a window on the stack and hands it to
 * the installed runner, or runs exec(). Any key press or mouse release, on the window or on any of
 * its child widgets, closes it with reject. A left-button release on the link label first opens
 * the web page.
 */
#include "app/frmAbout.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/links.h"

// Set by the constructor and cleared by the destructor of the window it points at; null when no
// window exists.
frmAbout* gFrmAbout = nullptr;

namespace {

// While this runner is empty, ShowAbout shows the window with exec(); SetRunner replaces it.
frmAbout::Runner& AboutRunner() {
  static frmAbout::Runner runner;
  return runner;
}

// A line from a to b that ends in a filled arrow head at b.
void Arrow(QPainter& p, QPointF a, QPointF b, double head) {
  p.drawLine(a, b);
  // The head's two back corners lie head pixels from b, spread 0.45 radians either side of the
  // line's direction, so the filled triangle points from a to b.
  const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
  const double spread = 0.45;
  QPointF left(b.x() - head * std::cos(angle - spread), b.y() - head * std::sin(angle - spread));
  QPointF right(b.x() - head * std::cos(angle + spread), b.y() - head * std::sin(angle + spread));
  QPainterPath tip;
  tip.moveTo(b);
  tip.lineTo(left);
  tip.lineTo(right);
  tip.closeSubpath();
  // Filled with the pen colour so the head matches its line.
  p.fillPath(tip, p.pen().color());
}

}  // namespace

QString frmAbout::VersionLine(int major, int minor, int revision) {
  // Two blanks follow the word: 1, 2, 3 gives "Version  1.2.3".
  return QStringLiteral("Version  %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString frmAbout::VersionLine() {
  return VersionLine(product::kVersionMajor, product::kVersionMinor, product::kVersionRevision);
}

QString frmAbout::CopyrightNotice() {
  return QStringLiteral("A browser and static analyser for Visual Basic 6 projects.\n"
                        "Copyright \u00A9 the %1 developers.")
      .arg(QString::fromLatin1(product::kName));
}

// Our own emblem: a small call graph (one caller, two callees, one shared
// callee) on a blue tile.
QPixmap frmAbout::ProductPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Every position and size below is a fraction of s, so the emblem scales with the requested
  // size.
  const double s = size;

  QLinearGradient tile(0, 0, s, s);
  tile.setColorAt(0, QColor(0x2B, 0x5C, 0x9E));
  tile.setColorAt(1, QColor(0x14, 0x2E, 0x55));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s), 0.16 * s, 0.16 * s);

  const QSizeF box(0.30 * s, 0.17 * s);
  // Boxes are placed by their centre, as fractions of the tile: at size 96, boxAt(0.50, 0.22) is a
  // 28.8 by 16.32 rectangle centred on (48, 21.12).
  auto boxAt = [&](double cx, double cy) {
    return QRectF(cx * s - box.width() / 2, cy * s - box.height() / 2, box.width(), box.height());
  };
  const QRectF top = boxAt(0.50, 0.22);
  const QRectF left = boxAt(0.26, 0.52);
  const QRectF right = boxAt(0.74, 0.52);
  const QRectF bottom = boxAt(0.50, 0.80);

  // Line widths never drop below one pixel, so small emblems keep visible lines.
  QPen line(QColor(0xE8, 0xEE, 0xF6), std::max(1.0, 0.025 * s));
  line.setCapStyle(Qt::RoundCap);
  p.setPen(line);
  const double head = 0.06 * s;
  // The two arrows leaving the caller start 0.04 of the size either side of its centre, and the
  // two entering the shared callee end 0.05 either side, keeping the heads apart.
  Arrow(p, QPointF(top.center().x() - 0.04 * s, top.bottom()), QPointF(left.center().x(), left.top()), head);
  Arrow(p, QPointF(top.center().x() + 0.04 * s, top.bottom()), QPointF(right.center().x(), right.top()), head);
  Arrow(p, QPointF(left.center().x(), left.bottom()), QPointF(bottom.center().x() - 0.05 * s, bottom.top()), head);
  Arrow(p, QPointF(right.center().x(), right.bottom()), QPointF(bottom.center().x() + 0.05 * s, bottom.top()), head);

  const double r = 0.035 * s;
  p.setPen(QPen(QColor(0x0D, 0x1F, 0x3A), std::max(1.0, 0.012 * s)));
  p.setBrush(QColor(0xF5, 0xB7, 0x31));  // the caller
  p.drawRoundedRect(top, r, r);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawRoundedRect(left, r, r);
  p.drawRoundedRect(right, r, r);
  p.setBrush(QColor(0x9F, 0xD3, 0x8C));  // the shared callee
  p.drawRoundedRect(bottom, r, r);

  // A "Z" on the caller box.
  QFont f(QStringLiteral("Arial Black"));
  f.setStyleHint(QFont::SansSerif);
  f.setWeight(QFont::Black);
  // The letter's height is 80% of the box height, at least 6 pixels.
  f.setPixelSize(std::max(6, static_cast<int>(box.height() * 0.8)));
  p.setFont(f);
  p.setPen(QColor(0x14, 0x2E, 0x55));
  p.drawText(top, Qt::AlignCenter, QStringLiteral("Z"));
  p.end();
  return pixmap;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(QStringLiteral("About Zorvane Beta"));
  setWindowModality(Qt::ApplicationModal);
  // The dialog itself takes the focus, since its child widgets are set to NoFocus below.
  setFocusPolicy(Qt::StrongFocus);

  shpRahmen = new QFrame(this);
  shpRahmen->setObjectName("shpRahmen");
  shpRahmen->setFrameStyle(QFrame::Box | QFrame::Sunken);
  shpRahmen->setLineWidth(1);
  shpRahmen->setMidLineWidth(1);

  Image2 = new QLabel(shpRahmen);
  Image2->setObjectName("Image2");
  Image2->setPixmap(ProductPicture(96));
  Image2->setFixedSize(96, 96);

  lblTitle = new QLabel(QString::fromLatin1(product::kName), shpRahmen);
  lblTitle->setObjectName("lblTitle");
  QFont title(QStringLiteral("Arial Black"));
  title.setStyleHint(QFont::SansSerif);
  title.setWeight(QFont::Black);
  title.setPointSize(24);
  lblTitle->setFont(title);

  lblVersion = new QLabel(QStringLiteral("Version"), shpRahmen);
  lblVersion->setObjectName("lblVersion");
  labCopyright = new QLabel(shpRahmen);
  labCopyright->setObjectName("labCopyright");
  labCopyright->setWordWrap(true);

  labLink = new QLabel(shpRahmen);
  labLink->setObjectName("labLink");
  labLink->setText(QString::fromLatin1(product::kWebPage));
  QFont link = labLink->font();
  link.setUnderline(true);
  labLink->setFont(link);
  QPalette linkPalette = labLink->palette();
  linkPalette.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0xCC));
  labLink->setPalette(linkPalette);
  labLink->setCursor(Qt::PointingHandCursor);
  labLink->setToolTip(QString::fromLatin1(product::kWebPage));

  auto* text = new QVBoxLayout;
  text->addWidget(lblTitle);
  text->addWidget(lblVersion);
  text->addSpacing(8);
  text->addWidget(labCopyright);
  text->addSpacing(8);
  text->addWidget(labLink);
  text->addStretch(1);
  auto* inner = new QHBoxLayout(shpRahmen);
  inner->setContentsMargins(16, 16, 16, 16);
  inner->setSpacing(18);
  inner->addWidget(Image2, 0, Qt::AlignTop);
  inner->addLayout(text, 1);
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(10, 10, 10, 10);
  all->addWidget(shpRahmen);

  // Clicks anywhere come here; no control takes the keyboard focus, so every
  // key reaches the window.
  for (QWidget* w : {static_cast<QWidget*>(shpRahmen), static_cast<QWidget*>(Image2),
                     static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblVersion),
                     static_cast<QWidget*>(labCopyright), static_cast<QWidget*>(labLink)}) {
    w->setFocusPolicy(Qt::NoFocus);
    w->installEventFilter(this);
  }

  gFrmAbout = this;
  // Form_Load fills the version and notice texts before the size is fixed, so the fixed size fits
  // them; the window is at least 440 pixels wide.
  Form_Load();
  setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

frmAbout::~frmAbout() {
  // Cleared only if it still points here, so a pointer to a newer window is kept.
  if (gFrmAbout == this) gFrmAbout = nullptr;
}

void frmAbout::SetRunner(Runner runner) { AboutRunner() = std::move(runner); }

void frmAbout::ShowAbout(QWidget* owner) {
  // Only a visible window is reused; an existing hidden one is passed over and a new window is
  // built.
  if (gFrmAbout && gFrmAbout->isVisible()) {
    gFrmAbout->raise();
    gFrmAbout->activateWindow();
    return;
  }
  // The window lives on the stack, so the runner must be done with it before returning; the
  // destructor then clears gFrmAbout.
  frmAbout window(owner);
  if (AboutRunner())
    AboutRunner()(window);
  else
    window.exec();
}

void frmAbout::Form_Load() {
  lblVersion->setText(VersionLine());
  labCopyright->setText(CopyrightNotice());
}

void frmAbout::labLink_Click() {
  // The dialog closes after the link has been handed to Open_Link.
  Open_Link(this, QString::fromLatin1(product::kWebPage));
  reject();
}

void frmAbout::done(int result) {
  // Every way of closing passes through done, so unloaded_ records that the window was closed.
  unloaded_ = true;
  QDialog::done(result);
}

bool frmAbout::event(QEvent* e) {
  // Every key closes the window, Tab and the arrow keys included (they must
  // not move a focus first).
  if (e->type() == QEvent::KeyPress) {
    // Handled in event() so the press is consumed before QDialog's own processing can act on it.
    reject();
    return true;
  }
  return QDialog::event(e);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(e);
    // Only a left-button release on the link opens it; any other button there, or a release on any
    // other watched widget, just closes the window.
    if (watched == labLink && mouse->button() == Qt::LeftButton) {
      labLink_Click();
    } else {
      reject();
    }
    return true;
  }
  // Key presses delivered to a watched child close the window as well.
  if (e->type() == QEvent::KeyPress) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void frmAbout::mouseReleaseEvent(QMouseEvent* e) {
  // Releases on the dialog's own margins, outside every watched child, close it too.
  reject();
  e->accept();
}
