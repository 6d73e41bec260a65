#pragma once
// Toolbars whose buttons are addressed by key, as the main window's
// commands address them: each button has a key, an image key (the picture
// is part of the state: the check-box toggle reads it), a tooltip, an
// optional caption, an enabled, visible and pressed state, and optionally a
// drop-down list. A click reports the button's key; a drop-down item
// reports its parent's key and its 1-based number.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

class KeyedToolBar : public QToolBar {
  Q_OBJECT
 public:
  enum class Style { Button, Check, Separator, DropDown };

  explicit KeyedToolBar(const QString& name, QWidget* parent = nullptr);

  // Adds a button at the end. A separator has a key but no picture.
  QAction* Add(const QString& key, const QString& image = QString(), Style style = Style::Button);
  // The button of a key; null when there is none.
  QAction* Button(const QString& key) const;
  QToolButton* ButtonWidget(const QString& key) const;
  QStringList Keys() const { return keys_; }

  void SetImage(const QString& key, const QString& image);
  QString Image(const QString& key) const;
  void SetEnabled(const QString& key, bool enabled);
  bool Enabled(const QString& key) const;
  void SetVisible(const QString& key, bool visible);
  bool Visible(const QString& key) const;
  void SetToolTip(const QString& key, const QString& text);
  QString ToolTip(const QString& key) const;
  // A caption shown beside the picture.
  void SetCaption(const QString& key, const QString& text);
  QString Caption(const QString& key) const;
  // The pressed state of a check button (the classic Value 1).
  void SetValue(const QString& key, bool pressed);
  bool Value(const QString& key) const;

  // The items of a drop-down button (numbered from 1).
  void SetButtonMenu(const QString& key, const QStringList& items);
  QStringList ButtonMenuItems(const QString& key) const;

  // What a click on the button or on a drop-down item does.
  void Click(const QString& key);
  void ClickMenu(const QString& key, int number);

 signals:
  void buttonClick(const QString& key);
  void buttonMenuClick(const QString& parentKey, int number, const QString& text);

 private:
  struct Entry {
    QAction* action = nullptr;
    QString image;
    bool enabled = true;  // kept here: a hidden action reports itself disabled
    QStringList menuItems;
    QMenu* menu = nullptr;
  };
  Entry* Find(const QString& key);
  const Entry* Find(const QString& key) const;

  QStringList keys_;
  QHash<QString, Entry> entries_;
};
