/*
 * Draws a one-line label shortened to the room it has, and moves the full text into the tooltip
 * when it was shortened. FitText does the shortening: it returns the text unchanged when it fits,
 * otherwise it can shrink runs of blanks in three passes, and finally it elides the end. The label
 * watches an optional sibling through an event filter and repaints when that sibling moves,
 * resizes, shows or hides. Each paint recomputes textRoom and shownText and then updates the
 * tooltip.
 */
#include "app/fitted_label.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

QString FitText(const QString& text, const QFontMetrics& fm, int room, bool squeezeBlanks) {
  if (fm.horizontalAdvance(text) <= room) return text;
  QString t = text;
  if (squeezeBlanks) {
    // Each pass shortens every run at least that long: six blanks become three, then two, then
    // one. It stops at the first pass that fits, and runs shorter than a pass's limit are left
    // alone.
    static const QRegularExpression runs[] = {QRegularExpression(QStringLiteral(" {4,}")),
                                              QRegularExpression(QStringLiteral(" {3,}")),
                                              QRegularExpression(QStringLiteral(" {2,}"))};
    const QString to[] = {QStringLiteral("   "), QStringLiteral("  "), QStringLiteral(" ")};
    for (int i = 0; i < 3; ++i) {
      t.replace(runs[i], to[i]);
      if (fm.horizontalAdvance(t) <= room) return t;
    }
  }
  // Elision works on the squeezed text, so the blanks stay shrunk in the elided result.
  return fm.elidedText(t, Qt::ElideRight, room);
}

FittedLabel::FittedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void FittedLabel::setStopAt(QWidget* sibling) {
  // The old sibling stops being watched, so its events no longer repaint this label.
  if (stopAt_) stopAt_->removeEventFilter(this);
  stopAt_ = sibling;
  if (sibling) sibling->installEventFilter(this);
}

// The room changes when the sibling moves, grows or is shown or hidden.
bool FittedLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stopAt_.data()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: update(); break;
      default: break;
    }
  }
  return QLabel::eventFilter(watched, event);
}

QRect FittedLabel::textRoom() const {
  QRect r = contentsRect();
  if (indent() > 0) r.setLeft(r.left() + indent());
  QWidget* stop = stopAt_.data();
  // The sibling narrows the room only when it is shown, shares this label's parent (so both
  // geometries use the same coordinates) and overlaps the label's rows to the right of its left
  // edge. The room then ends 4 pixels before it: with the label at x 10 and the sibling's left at
  // 200, the right edge becomes 186.
  if (stop && stop->isVisible() && stop->parentWidget() == parentWidget()) {
    const QRect other = stop->geometry();
    if (other.top() < geometry().bottom() && other.bottom() > geometry().top() && other.left() > x())
      r.setRight(std::min(r.right(), other.left() - x() - 4));
  }
  return r;
}

QString FittedLabel::shownText() const {
  // A negative width, which occurs when the sibling lies over the label's start, is clamped to
  // zero room.
  return FitText(text(), fontMetrics(), std::max(0, textRoom().width()), squeezeBlanks_);
}

// Shortened on screen, the label may be narrower than its text.
QSize FittedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void FittedLabel::paintEvent(QPaintEvent*) {
  const QString shown = shownText();
  // The tooltip is set only when it differs from the current one, and it is cleared whenever the
  // whole text fits.
  const QString tip = shown == text() ? QString() : text();
  if (toolTip() != tip) setToolTip(tip);
  QPainter p(this);
  style()->drawItemText(&p, textRoom(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), shown, foregroundRole());
}
