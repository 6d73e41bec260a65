#pragma once
// Answers the real modal windows of widget tests, as a person would.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

// Answers the real modal windows that come up while it lives, as a person
// would: a timer looks every few milliseconds for the topmost modal window,
// records it and closes it. By default it presses and releases Escape on
// the window's focus widget, as a person closing it with the keyboard does
// (a message box takes its escape button, No or OK; a dialog is rejected);
// `answer` may do otherwise (it must close the window).
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(QWidget*)> answer = nullptr) : answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

  // What each window showed (a box's text, else the window's title), in order.
  QStringList texts;
  // Whether each window had an owner window (a parent), in order.
  std::vector<bool> owned;

  // Answers a message box with the button of that role.
  static void Press(QWidget* w, QMessageBox::StandardButton which) {
    if (auto* box = qobject_cast<QMessageBox*>(w))
      if (QAbstractButton* b = box->button(which)) b->click();
  }

  // A key pressed and released on a window's focus widget.
  static void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
  }

 private:
  void Tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w == last_) return;
    last_ = w;
    auto* box = qobject_cast<QMessageBox*>(w);
    texts << (box ? box->text() : w->windowTitle());
    owned.push_back(w->parentWidget() != nullptr);
    if (answer_) {
      answer_(w);
    } else {
      Key(w, Qt::Key_Escape);
      if (w->isVisible())  // a window that ignores Escape
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
  }

  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  QPointer<QWidget> last_;
};
