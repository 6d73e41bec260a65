#pragma once
// A one-line label that never shows its text cut off: what does not fit the
// room it has is shortened (runs of blanks first, where asked, then the end
// elided with "…"), and the whole text becomes the tooltip. The room ends at
// the label's right edge, or earlier at a sibling that lies over the label
// (the project caption shares its row with the project-tree toolbar).
// text() keeps the whole text.
#include <QLabel>
#include <QPointer>

class FittedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FittedLabel(const QString& text, QWidget* parent = nullptr);

  // Runs of two or more blanks may shrink before the end is elided.
  void setSqueezeBlanks(bool on) { squeezeBlanks_ = on; }
  // The text ends before this sibling's left edge while both are shown.
  void setStopAt(QWidget* sibling);

  // The text as drawn for the current geometry, and the room it has (in the
  // label's coordinates).
  QString shownText() const;
  QRect textRoom() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool squeezeBlanks_ = false;
  QPointer<QWidget> stopAt_;
};

// The text made to fit `room` pixels in `fm`: unchanged when it fits;
// otherwise, with `squeezeBlanks`, every run of blanks shortened (to three,
// then two, then one blank) while that is still too wide; then the end elided.
QString FitText(const QString& text, const QFontMetrics& fm, int room, bool squeezeBlanks);
