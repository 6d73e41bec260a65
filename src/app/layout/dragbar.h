#pragma once
// A splitter bar of the main window: a plain strip that reports the mouse to
// its owner and carries a one-button toggle (hide / show the part of the
// window that it delimits).
//
// The bar itself decides nothing: its owner runs the layout model's mouse
// handlers (limits, positions) and then sets the bar's colour, pointer and
// toggle image from the model. Mouse positions are reported in pixels in the
// bar's own coordinates, with the classic button and shift codes (button 1
// left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt).
#include <QIcon>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstdint>

class QToolButton;

class DragBar : public QWidget {
  Q_OBJECT
 public:
  // A bar that is dragged sideways (the vertical bar) or up and down.
  enum class Direction { Sideways, UpDown };

  DragBar(Direction direction, QWidget* parent = nullptr);

  Direction direction() const { return direction_; }
  // The toggle button inside the bar.
  QToolButton* toggle() const { return toggle_; }

  // Colour: a classic colour value (0x8000000F button face, 0x80000010
  // button shadow, or a packed 0x00BBGGRR colour).
  void setBackColor(std::uint32_t color);
  std::uint32_t backColor() const { return backColor_; }
  QColor backColorQt() const;

  // Mouse pointer: 0 default, 7 sizing up/down, 9 sizing sideways.
  void setMousePointer(int pointer);
  int mousePointer() const { return pointer_; }

  // Toggle image by key: "SplitXHide", "SplitXShow", "SplitYHide",
  // "SplitYShow".
  void setButtonImage(const QString& key);
  QString buttonImage() const { return imageKey_; }
  static QIcon imageFor(const QString& key);

  // The classic code of a mouse button and of the keyboard modifiers.
  static int buttonCode(Qt::MouseButton button);
  static int buttonsCode(Qt::MouseButtons buttons);
  static int shiftCode(Qt::KeyboardModifiers modifiers);

 signals:
  void barMouseDown(int button, int shift, QPointF pos);
  void barMouseMove(int button, int shift, QPointF pos);
  void barMouseUp(int button, int shift, QPointF pos);
  void toggleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Direction direction_;
  QToolButton* toggle_;
  std::uint32_t backColor_ = 0x8000000F;
  int pointer_ = -1;
  QString imageKey_;
  bool pressedHere_ = false;  // a button went down on the bar itself
};
