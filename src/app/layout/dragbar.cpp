/*
 * Implements the splitter strip. It paints itself in one colour, holds a small tool button whose
 * arrow icon is drawn in code, and turns Qt mouse events into the classic button and shift codes
 * that it emits. The setters store the colour, pointer code and image key, and they skip the work
 * when the value has not changed. pressedHere_ links a press to the moves and releases that follow
 * it, so a drag is only reported when it began on the bar itself.
 */
#include "app/layout/dragbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

DragBar::DragBar(Direction direction, QWidget* parent)
    : QWidget(parent), direction_(direction), toggle_(new QToolButton(this)) {
  setObjectName(direction == Direction::Sideways ? "picSplitX" : "picSplitY");
  toggle_->setObjectName(direction == Direction::Sideways ? "cmdSplitX" : "cmdSplitY");
  toggle_->setAutoRaise(true);
  toggle_->setFocusPolicy(Qt::NoFocus);
  toggle_->setCursor(Qt::ArrowCursor);
  connect(toggle_, &QToolButton::clicked, this, &DragBar::toggleClicked);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // pointer_ starts at -1 and imageKey_ starts empty, so these first calls always get past the
  // setters' equality checks.
  setMousePointer(direction == Direction::Sideways ? 9 : 7);
  setButtonImage(direction == Direction::Sideways ? "SplitXHide" : "SplitYHide");
}

QColor DragBar::backColorQt() const {
  // The two system-colour codes follow the widget palette. Any other value is read as 0x00BBGGRR,
  // so 0x0000FF gives red 255, green 0 and blue 0.
  if (backColor_ == 0x8000000F) return palette().color(QPalette::Button);
  if (backColor_ == 0x80000010) return palette().color(QPalette::Dark);
  const std::uint32_t c = backColor_ & 0xFFFFFF;
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void DragBar::setBackColor(std::uint32_t color) {
  if (backColor_ == color) return;
  backColor_ = color;
  update();
}

void DragBar::setMousePointer(int pointer) {
  if (pointer_ == pointer) return;
  pointer_ = pointer;
  switch (pointer) {
    case 7:
      setCursor(Qt::SizeVerCursor);
      break;
    case 9:
      setCursor(Qt::SizeHorCursor);
      break;
    default:
      unsetCursor();
      break;
  }
}

QIcon DragBar::imageFor(const QString& key) {
  // A small filled arrow pointing where the next click moves the bar.
  const int size = 12;
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40));
  QPainterPath path;
  // The points are inset two pixels from each edge of the 12-pixel square. The up and down
  // triangles are one pixel flatter than the sideways ones.
  const double a = 2, b = size - 2, mid = size / 2.0;
  if (key == "SplitXHide") {  // left
    path.moveTo(b, a);
    path.lineTo(a, mid);
    path.lineTo(b, b);
  } else if (key == "SplitXShow") {  // right
    path.moveTo(a, a);
    path.lineTo(b, mid);
    path.lineTo(a, b);
  } else if (key == "SplitYHide") {  // down
    path.moveTo(a, a + 1);
    path.lineTo(mid, b - 1);
    path.lineTo(b, a + 1);
  } else if (key == "SplitYShow") {  // up
    path.moveTo(a, b - 1);
    path.lineTo(mid, a + 1);
    path.lineTo(b, b - 1);
  } else {
    // An unknown key gives a null icon, and the toggle is then left without a picture.
    return QIcon();
  }
  path.closeSubpath();
  p.drawPath(path);
  p.end();
  return QIcon(pm);
}

void DragBar::setButtonImage(const QString& key) {
  if (imageKey_ == key) return;
  imageKey_ = key;
  toggle_->setIcon(imageFor(key));
  toggle_->setIconSize(QSize(8, 8));
}

int DragBar::buttonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int DragBar::buttonsCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int DragBar::shiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

void DragBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), backColorQt());
}

void DragBar::mousePressEvent(QMouseEvent* event) {
  pressedHere_ = true;
  // Every press, whatever the button, sets pressedHere_. The code emitted with it lets the owner
  // tell a left press from the others.
  emit barMouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), event->position());
  event->accept();
}

// A press on the toggle belongs to the toggle: the moves and the release
// that it lets pass once the pointer has left it come up to the bar, but
// they are no drag of the bar (it never saw the press, so it would move
// by the last drag's start and never lay the panes out).
void DragBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  // Moves with no button held (hovering) are always reported. Moves with a button held are
  // reported only after a press on the bar itself.
  if (event->buttons() != Qt::NoButton && !pressedHere_) return;
  emit barMouseMove(buttonsCode(event->buttons()), shiftCode(event->modifiers()), event->position());
}

void DragBar::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!pressedHere_) return;
  // The flag stays set while another button is still held. Releasing one of two pressed buttons
  // therefore keeps the later moves reportable.
  pressedHere_ = event->buttons() != Qt::NoButton;
  emit barMouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), event->position());
}
