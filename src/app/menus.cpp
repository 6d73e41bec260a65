/*
 * Implements toolbars whose buttons are found by a string key, then builds the main window's menus
 * and toolbars on them and turns their clicks into commands. Add creates a QAction, stores an
 * Entry for it in entries_ and appends the key to keys_. A triggered action calls Click, which
 * emits buttonClick only if the button is enabled and visible. frmMain connects each bar's signals
 * to a handler that matches the key and calls MainActions with a number, a graph function, or the
 * tree and check-box routines. Whether the project tree shows check boxes is held only in the
 * picture key of the "CheckBoxOn" button.
 */
#include "app/menus.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QLabel>
#include <QToolButton>

#include "model/clsProjekt.h"
#include "app/dialogs.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "app/frmProgress.h"
#include "app/icons.h"
#include "app/layout/panehost.h"
#include "app/links.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "model/namespaces.h"
#include "views/qt/keytree_view.h"

// ---------------------------------------------------------------------------
// KeyedToolBar

KeyedToolBar::KeyedToolBar(const QString& name, QWidget* parent) : QToolBar(name, parent) {
  // The bar cannot be moved or floated and shows icons only; SetCaption switches the whole bar to
  // text beside icon once any caption is set.
  setObjectName(name);
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Returns a pointer into entries_; a later insert into the hash may invalidate it, so it is not
// kept beyond the call.
KeyedToolBar::Entry* KeyedToolBar::Find(const QString& key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &*it;
}

const KeyedToolBar::Entry* KeyedToolBar::Find(const QString& key) const {
  auto it = entries_.constFind(key);
  return it == entries_.constEnd() ? nullptr : &*it;
}

// With a duplicate key, keys_ lists the key twice and the hash entry is replaced, so Find reaches
// only the newest action while the older one stays on the bar.
QAction* KeyedToolBar::Add(const QString& key, const QString& image, Style style) {
  Entry e;
  // A separator keeps an empty image and gets no click connection, so its key never reaches
  // buttonClick.
  if (style == Style::Separator) {
    e.action = addSeparator();
  } else {
    e.action = addAction(AppIcon(image), QString());
    e.image = image;
    e.action->setCheckable(style == Style::Check);
    // The key is captured by value; Click checks enabled and visible again before emitting.
    connect(e.action, &QAction::triggered, this, [this, key] { Click(key); });
    // The list menu belongs to the bar; with MenuButtonPopup the main part still triggers the
    // action and only the arrow opens the list.
    if (style == Style::DropDown) {
      e.menu = new QMenu(this);
      e.action->setMenu(e.menu);
      if (auto* b = qobject_cast<QToolButton*>(widgetForAction(e.action)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  // Every entry, separators included, carries its key as object name and data.
  e.action->setObjectName(key);
  e.action->setData(key);
  keys_ << key;
  entries_.insert(key, e);
  return e.action;
}

QAction* KeyedToolBar::Button(const QString& key) const {
  const Entry* e = Find(key);
  return e ? e->action : nullptr;
}

QToolButton* KeyedToolBar::ButtonWidget(const QString& key) const {
  QAction* a = Button(key);
  return a ? qobject_cast<QToolButton*>(widgetForAction(a)) : nullptr;
}

// The image key is stored as well as the icon, because the check-box toggle reads its state back
// through Image.
void KeyedToolBar::SetImage(const QString& key, const QString& image) {
  if (Entry* e = Find(key)) {
    e->image = image;
    e->action->setIcon(AppIcon(image));
  }
}

QString KeyedToolBar::Image(const QString& key) const {
  const Entry* e = Find(key);
  return e ? e->image : QString();
}

void KeyedToolBar::SetEnabled(const QString& key, bool enabled) {
  if (Entry* e = Find(key)) {
    e->enabled = enabled;
    e->action->setEnabled(enabled);
  }
}

bool KeyedToolBar::Enabled(const QString& key) const {
  const Entry* e = Find(key);
  return e && e->enabled;
}

// After the visibility change the stored enabled flag is applied again, so a button shown again
// has the enabled state last set through SetEnabled.
void KeyedToolBar::SetVisible(const QString& key, bool visible) {
  if (Entry* e = Find(key)) {
    e->action->setVisible(visible);
    e->action->setEnabled(e->enabled);
  }
}

bool KeyedToolBar::Visible(const QString& key) const {
  QAction* a = Button(key);
  return a && a->isVisible();
}

void KeyedToolBar::SetToolTip(const QString& key, const QString& text) {
  if (QAction* a = Button(key)) a->setToolTip(text);
}

QString KeyedToolBar::ToolTip(const QString& key) const {
  QAction* a = Button(key);
  return a ? a->toolTip() : QString();
}

// A tooltip set apart from the caption survives: if it was empty or equal to the icon text it is
// left to follow the new text; otherwise, e.g. "Open X-Graph", it is put back after setText.
void KeyedToolBar::SetCaption(const QString& key, const QString& text) {
  QAction* a = Button(key);
  if (!a) return;
  const QString tip = a->toolTip();
  const bool ownTip = tip.isEmpty() || tip == a->iconText();
  a->setText(text);
  a->setIconText(text);
  if (!ownTip) a->setToolTip(tip);
  // An empty caption does not switch the bar back to icons only.
  if (!text.isEmpty()) setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QString KeyedToolBar::Caption(const QString& key) const {
  QAction* a = Button(key);
  return a ? a->text() : QString();
}

// Makes the action checkable even when it was added as a plain button.
void KeyedToolBar::SetValue(const QString& key, bool pressed) {
  if (QAction* a = Button(key)) {
    a->setCheckable(true);
    a->setChecked(pressed);
  }
}

bool KeyedToolBar::Value(const QString& key) const {
  QAction* a = Button(key);
  return a && a->isChecked();
}

// Does nothing for a key without a drop-down menu. Each item's own text is also its image key, and
// its click reports i + 1: the fourth item, "Type", reports number 4.
void KeyedToolBar::SetButtonMenu(const QString& key, const QStringList& items) {
  Entry* e = Find(key);
  if (!e || !e->menu) return;
  e->menuItems = items;
  e->menu->clear();
  for (int i = 0; i < items.size(); ++i) {
    QAction* item = e->menu->addAction(AppIcon(items[i]), items[i]);
    connect(item, &QAction::triggered, this, [this, key, i] { ClickMenu(key, i + 1); });
  }
}

QStringList KeyedToolBar::ButtonMenuItems(const QString& key) const {
  const Entry* e = Find(key);
  return e ? e->menuItems : QStringList();
}

void KeyedToolBar::Click(const QString& key) {
  QAction* a = Button(key);
  if (!a || !a->isEnabled() || !a->isVisible()) return;
  emit buttonClick(key);
}

// Numbers outside 1..item count are ignored; the signal carries the item's text.
void KeyedToolBar::ClickMenu(const QString& key, int number) {
  const Entry* e = Find(key);
  if (!e || number < 1 || number > e->menuItems.size()) return;
  emit buttonMenuClick(key, number, e->menuItems[number - 1]);
}

// ---------------------------------------------------------------------------
// The main window's menus and toolbars

namespace {


// The object-type list of the graph toolbar: item text and button image.
struct ObjectTypeItem {
  const char* text;
  const char* image;
};
// An entry's position plus one is both its menu number and the value stored in gGraphFilterLevel,
// so the order must not change; "All" uses the image "AllObjTypes".
constexpr ObjectTypeItem kObjectTypes[] = {
    {"Module", "Module"}, {"Procedure", "Procedure"}, {"Variable", "Variable"},
    {"Type", "Type"},     {"Enum", "Enum"},           {"All", "AllObjTypes"},
};

}  // namespace

void frmMain::CreateMenus() {
  QMenuBar* bar = menuBar();
  // The handler is a pointer to a frmMain member taking the item's index; each handler's switch
  // cases use the same index as the array slot.
  auto item = [this](QMenu* menu, const QString& caption, auto handler, int index) {
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
    return a;
  };

  mnuDatei = bar->addMenu(QStringLiteral("&File"));
  mnuDateiU[0] = item(mnuDatei, QStringLiteral("Open Project"), &frmMain::mnuDateiU_Click, 0);
  mnuDateiU[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // Saving the project is created but hidden and disabled.
  mnuDateiU[1] = item(mnuDatei, QStringLiteral("Projekt speichern"), &frmMain::mnuDateiU_Click, 1);
  mnuDateiU[1]->setVisible(false);
  mnuDateiU[1]->setEnabled(false);
  // Separators take array slots too, so indices 2, 3 and 6 are not menu commands and the handlers
  // skip them.
  mnuDateiU[2] = mnuDatei->addSeparator();
  mnuDateiU[3] = item(mnuDatei, QStringLiteral("Exit"), &frmMain::mnuDateiU_Click, 3);

  mnuAnsicht = bar->addMenu(QStringLiteral("&View"));
  mnuAnsichtU[0] = item(mnuAnsicht, QStringLiteral("Structure"), &frmMain::mnuAnsichtU_Click, 0);
  mnuAnsichtU[1] = item(mnuAnsicht, QStringLiteral("Dependencies"), &frmMain::mnuAnsichtU_Click, 1);
  mnuAnsichtU[2] = item(mnuAnsicht, QStringLiteral("Statistics"), &frmMain::mnuAnsichtU_Click, 2);
  mnuAnsichtU[3] = mnuAnsicht->addSeparator();
  mnuAnsichtU[4] = item(mnuAnsicht, QStringLiteral("collapse nodes"), &frmMain::mnuAnsichtU_Click, 4);
  mnuAnsichtU[5] = item(mnuAnsicht, QStringLiteral("check boxes"), &frmMain::mnuAnsichtU_Click, 5);
  mnuAnsichtU[6] = mnuAnsicht->addSeparator();
  mnuAnsichtU[7] = item(mnuAnsicht, QStringLiteral("Options"), &frmMain::mnuAnsichtU_Click, 7);

  mnuDependencies = bar->addMenu(QStringLiteral("&Dependencies"));
  mnuDependenciesU[0] =
      item(mnuDependencies, QStringLiteral("for entire Project"), &frmMain::mnuDependenciesU_Click, 0);
  mnuDependenciesU[0]->setEnabled(false);
  mnuDependenciesU[1] =
      item(mnuDependencies, QStringLiteral("for Module"), &frmMain::mnuDependenciesU_Click, 1);
  mnuDependenciesU[1]->setShortcut(QKeySequence(Qt::Key_F3));
  mnuDependenciesU[1]->setVisible(false);
  mnuDependenciesU[2] =
      item(mnuDependencies, QString::fromUtf8("für Prozedur"), &frmMain::mnuDependenciesU_Click, 2);
  mnuDependenciesU[2]->setVisible(false);

  mnuHelp = bar->addMenu(QStringLiteral("?"));
  mnuHelpU[0] = item(mnuHelp, QStringLiteral("Search for updates..."), &frmMain::mnuHelpU_Click, 0);
  mnuHelpU[1] = mnuHelp->addSeparator();
  mnuHelpU[2] = item(mnuHelp, QStringLiteral("About"), &frmMain::mnuHelpU_Click, 2);

  // A menu of the window's design that is never shown.
  mnuStruktur = bar->addMenu(QStringLiteral("Struktur"));
  QMenu* gen = mnuStruktur->addMenu(QStringLiteral("Generieren"));
  mnuStrukturU[0] = gen->menuAction();
  mnuStrukturU[1] = item(mnuStruktur, QStringLiteral("Anzeigen"), &frmMain::mnuStrukturU_Click, 1);
  mnuStrukturGenU[0] = item(gen, QStringLiteral("alle Module"), &frmMain::mnuStrukturGenU_Click, 0);
  mnuStrukturGenU[1] = item(gen, QStringLiteral("Modul"), &frmMain::mnuStrukturGenU_Click, 1);
  mnuStruktur->menuAction()->setVisible(false);
}

// Expects the KeyedToolBar members to exist already; the keys given here are the strings the click
// handlers compare.
void frmMain::CreateToolbars() {
  using S = KeyedToolBar::Style;
  Toolbar1->Add("OpenProject", "Open");
  Toolbar1->Add("Sep1", {}, S::Separator);
  Toolbar1->Add("Search", "Search");
  Toolbar1->Add("Sep2", {}, S::Separator);
  Toolbar1->Add("Structure", "Structure");
  Toolbar1->Add("Uses", "Uses");
  Toolbar1->Add("Calls", "CallsReadNot");
  // Calls and CallsModule share one picture.
  Toolbar1->Add("CallsModule", "CallsReadNot");
  Toolbar1->Add("Refresh", "Refresh");
  Toolbar1->Add("Sep3", {}, S::Separator);
  Toolbar1->Add("SplitForContent", "SplitForContent");
  Toolbar1->Add("UsesShow", "UsesShow");
  Toolbar1->Add("SplitForCalls", "SplitForCalls");
  Toolbar1->Add("Sep4", {}, S::Separator);
  Toolbar1->Add("ContentCode", "ContentCode");
  Toolbar1->Add("ContentGraph", "ContentGraph");
  Toolbar1->Add("ContentChart", "ContentChart");
  connect(Toolbar1, &KeyedToolBar::buttonClick, this, &frmMain::Toolbar1_ButtonClick);

  // Check buttons for the real and maybe kinds of the two dependency trees.
  ToolbarCalls->Add("CallsReally", "PfeilBottomReally", S::Check);
  ToolbarCalls->Add("CallsMaybe", "PfeilBottomMaybe", S::Check);
  connect(ToolbarCalls, &KeyedToolBar::buttonClick, this, &frmMain::ToolbarCalls_ButtonClick);
  ToolbarCalledBy->Add("CalledByReally", "PfeilTopReally", S::Check);
  ToolbarCalledBy->Add("CalledByMaybe", "PfeilTopMaybe", S::Check);
  connect(ToolbarCalledBy, &KeyedToolBar::buttonClick, this, &frmMain::ToolbarCalledBy_ButtonClick);

  ToolbarPrTrw->Add("CheckBoxOn", "CheckBoxOn");
  ToolbarPrTrw->Add("CheckBoxAll", "CheckBoxAll");
  ToolbarPrTrw->Add("CheckBoxNone", "CheckBoxNone");
  ToolbarPrTrw->Add("CollapseAll", "CollapseAll");
  connect(ToolbarPrTrw, &KeyedToolBar::buttonClick, this, &frmMain::ToolbarPrTrw_ButtonClick);

  // One-button bars; any click on them goes to the navigation handler whatever its key.
  cmdPrevious->Add("NavPrev", "NavPrev");
  cmdNext->Add("NavNext", "NavNext");
  connect(cmdPrevious, &KeyedToolBar::buttonClick, this, [this] { cmdPrevious_Click(); });
  connect(cmdNext, &KeyedToolBar::buttonClick, this, [this] { cmdNext_Click(); });

  CoolBarEdit->Add("Open", "Open");
  CoolBarEdit->Add("Save", "Save");
  CoolBarEdit->Add("Export", "Export");
  CoolBarEdit->Add("Print", "Print");
  // The design tooltips; the window's texts replace those of SelectAll to
  // CallsChainAll, and the printer's name that of Print.
  CoolBarEdit->SetToolTip("Open", QStringLiteral("Open X-Graph"));
  CoolBarEdit->SetToolTip("Save", QStringLiteral("Save X-Graph"));
  CoolBarEdit->SetToolTip("Export", QStringLiteral("Export X-Graph"));
  CoolBarEdit->SetToolTip("Print", QStringLiteral("Print X-Graph"));
  CoolBarEdit->Add("Sep1", {}, S::Separator);
  CoolBarEdit->Add("SelectAll", "SelectAll");
  CoolBarEdit->Add("Delete", "Delete");
  CoolBarEdit->Add("CalledByChainAll", "CalledByChainAll");
  CoolBarEdit->Add("CalledByChain", "CalledByChain");
  CoolBarEdit->Add("CallsChain", "CallsChain");
  CoolBarEdit->Add("CallsChainAll", "CallsChainAll");
  // The object-type button starts with the procedure picture, matching the second list entry.
  CoolBarEdit->Add("ObjectType", "Procedure", S::DropDown);
  QStringList types;
  // The list texts come from kObjectTypes, so a reported number indexes that table directly.
  for (const ObjectTypeItem& t : kObjectTypes) types << QString::fromLatin1(t.text);
  CoolBarEdit->SetButtonMenu("ObjectType", types);
  // The button shows the level's picture (procedures at first); its
  // tooltip names it until an entry is chosen.
  CoolBarEdit->SetToolTip("ObjectType", QStringLiteral("Object Type"));
  connect(CoolBarEdit, &KeyedToolBar::buttonClick, this, &frmMain::CoolBarEdit_ButtonClick);
  connect(CoolBarEdit, &KeyedToolBar::buttonMenuClick, this, &frmMain::CoolBarEdit_ButtonMenuClick);
}

// --- menus

void frmMain::mnuDateiU_Click(int index) {
  // Index 0 sends code 1, the same as the OpenProject button; the hidden save item at index 1 does
  // nothing.
  switch (index) {
    case 0: MainActions(1); break;
    case 3: MainActions(0); break;
    default: break;
  }
}

// Indices 0, 1 and 2 send the codes of the ContentCode, ContentGraph and ContentChart buttons (13,
// 12, 10).
void frmMain::mnuAnsichtU_Click(int index) {
  switch (index) {
    case 0: MainActions(13); break;
    case 1: MainActions(12); break;
    case 2: MainActions(10); break;
    case 4:
      Log("CollapseProjektTree");
      CollapseProjektTree();
      break;
    case 5: CheckBoxesOnOff(); break;
    case 7:
      Log("ShowOptions");
      frmOptionen::ShowOptions(this);
      break;
    default: break;
  }
}

// The boxes count as hidden while the toggle's picture is not "CheckBoxOff", and then they are
// switched on; gCheckedObjects is cleared in either direction.
void frmMain::CheckBoxesOnOff() {
  Log("CheckBoxes");
  const bool on = ToolbarPrTrw->Image("CheckBoxOn") != QLatin1String("CheckBoxOff");
  ShowCheckBoxButtons(on);
  SetProjektTreeCheckBoxes(on);
  gCheckedObjects.Clear();
}

// When on, the toggle shows "CheckBoxOff" (the picture for switching them off) and the All and
// None buttons appear.
void frmMain::ShowCheckBoxButtons(bool on) {
  ToolbarPrTrw->SetImage("CheckBoxOn", on ? "CheckBoxOff" : "CheckBoxOn");
  ToolbarPrTrw->SetVisible("CheckBoxAll", on);
  ToolbarPrTrw->SetVisible("CheckBoxNone", on);
  ToolbarPrTrwTips();
  // The toolbar is centred by its width: the width of the buttons it shows now.
  Panes->FitToolbarPrTrw(ToolbarPrTrw->sizeHint());
}

// Tooltips come from gText's numbered texts, converted from Windows-1252.
void frmMain::ToolbarPrTrwTips() {
  auto text = [](long n) { return win1252::ToQString(gText.TextNr(n)); };
  // Hiding the check boxes keeps their marks; the tooltip says so.
  const bool shown = ToolbarPrTrw->Image("CheckBoxOn") == QLatin1String("CheckBoxOff");
  ToolbarPrTrw->SetToolTip("CheckBoxOn", text(shown ? 336 : 335));
  ToolbarPrTrw->SetToolTip("CheckBoxAll", text(337));
  ToolbarPrTrw->SetToolTip("CheckBoxNone", text(338));
  ToolbarPrTrw->SetToolTip("CollapseAll", text(339));
}

void frmMain::mnuDependenciesU_Click(int index) {
  // Index 0 sends code 6, the Calls button's code, and 1 sends 3, the CallsModule button's; every
  // index, including 2, which sends nothing, updates the trees and colour points below.
  switch (index) {
    case 0: MainActions(6); break;
    case 1: MainActions(3); break;
    default: break;
  }
  // Both dependency trees follow the current object again, and so do the
  // colour points.
  Show_Dependencies_AllCalledBy(true);
  Show_Dependencies_AllCalls(true);
  Show_ColorPoints();
}

void frmMain::mnuHelpU_Click(int index) {
  switch (index) {
    case 0: {
      Log("Open_Link");
      // Opens the download page; no text is shown while the link opens.
      const QString page = QString::fromLatin1(product::kDownloadPage);
      // When no browser can be started the user learns it, and where the
      // page is.
      if (!Open_Link(this, page)) {
        dialogs::Box box;
        box.text = win1252::ToQString(gText.TextOr(
                       434, "The download page could not be opened in a web browser. Its address is:")) +
                   QLatin1Char('\n') + page;
        box.icon = dialogs::Icon::Warning;
        dialogs::Current().Message(box);
      }
      break;
    }
    case 2:
      Log("ShowAbout");
      frmAbout::ShowAbout(this);
      break;
    default: break;
  }
}

// Index 0 sends the Structure button's code 2, index 1 code 3.
void frmMain::mnuStrukturGenU_Click(int index) {
  switch (index) {
    case 0: MainActions(2); break;
    case 1: MainActions(3); break;
    default: break;
  }
}

// --- toolbars

void frmMain::Toolbar1_ButtonClick(const QString& key) {
  // Search is handled before this table because it calls Suchen directly; keys in neither are
  // ignored.
  static const struct {
    const char* key;
    int code;
  } kCodes[] = {
      {"OpenProject", 1},  {"Structure", 2},    {"Uses", 5},         {"Calls", 6},
      {"CallsModule", 3},  {"Refresh", 11},     {"SplitForContent", 7}, {"UsesShow", 8},
      {"SplitForCalls", 9}, {"ContentCode", 13}, {"ContentGraph", 12}, {"ContentChart", 10},
  };
  if (key == QLatin1String("Search")) {
    Log("Suchen");
    Suchen();
    return;
  }
  for (const auto& k : kCodes)
    if (key == QLatin1String(k.key)) {
      MainActions(k.code);
      return;
    }
}

namespace {

// A dependency tree's kind shown on its toolbar: the button of the kind
// pressed, the other released, the label red for maybe calls, blue for
// real ones.
void ShowTreeKind(KeyedToolBar& bar, QLabel& label, const char* really, const char* maybeKey, bool maybe) {
  // Both states are set because a Check button toggles itself on click: clicking the pressed
  // button would release it, and this presses it again so that exactly one of the two is pressed.
  bar.SetValue(really, !maybe);
  bar.SetValue(maybeKey, maybe);
  QPalette pal = label.palette();
  pal.setColor(QPalette::WindowText, maybe ? QColor(255, 0, 0) : QColor(0, 0, 255));
  label.setPalette(pal);
}

}  // namespace

void frmMain::SetCallsKind(bool maybe) {
  // Stored as 1 or 0.
  gCallsMayBe = maybe ? 1 : 0;
  ShowTreeKind(*ToolbarCalls, *labCalls, "CallsReally", "CallsMaybe", maybe);
}

void frmMain::SetCalledByKind(bool maybe) {
  gCalledByMayBe = maybe ? 1 : 0;
  ShowTreeKind(*ToolbarCalledBy, *labCalledBy, "CalledByReally", "CalledByMaybe", maybe);
}

// Keys other than the two kinds are ignored; true refills the calls tree, false the called-by
// tree, and focus goes back to the project tree.
void frmMain::ToolbarCalls_ButtonClick(const QString& key) {
  const bool maybe = key == QLatin1String("CallsMaybe");
  if (!maybe && key != QLatin1String("CallsReally")) return;
  Log(maybe ? "CallsMaybe" : "CallsReally");
  SetCallsKind(maybe);
  Refill_Dependencies_Tree(true);
  BaumProjekt->setFocus();
}

void frmMain::ToolbarCalledBy_ButtonClick(const QString& key) {
  const bool maybe = key == QLatin1String("CalledByMaybe");
  if (!maybe && key != QLatin1String("CalledByReally")) return;
  Log(maybe ? "CalledByMaybe" : "CalledByReally");
  SetCalledByKind(maybe);
  Refill_Dependencies_Tree(false);
  BaumProjekt->setFocus();
}

// All and None act only with a project loaded and the boxes shown.
void frmMain::ToolbarPrTrw_ButtonClick(const QString& key) {
  // The tree shows check boxes while the toggle's picture is "CheckBoxOff".
  const bool boxesShown = ToolbarPrTrw->Image("CheckBoxOn") == QLatin1String("CheckBoxOff");
  if (key == QLatin1String("CheckBoxOn")) {
    // The toggle and collapse reuse the View menu handlers at their indices 5 and 4, with the same
    // logging.
    mnuAnsichtU_Click(5);
  } else if (key == QLatin1String("CheckBoxAll")) {
    if (gProjekt && boxesShown) {
      Log("Check_All_Modules 1");
      Check_All_Modules(*gProjekt, true);
    }
  } else if (key == QLatin1String("CheckBoxNone")) {
    if (gProjekt && boxesShown) {
      Log("Check_All_Modules 0");
      Check_All_Modules(*gProjekt, false);
    }
  } else if (key == QLatin1String("CollapseAll")) {
    mnuAnsichtU_Click(4);
  }
}

// A table of plain functions, logged as "Graph " plus the key; the main part of the ObjectType
// button matches nothing and does nothing.
void frmMain::CoolBarEdit_ButtonClick(const QString& key) {
  static const struct {
    const char* key;
    void (*run)();
  } kOps[] = {
      {"Open", GraphOpen},         {"Save", GraphSave},
      {"Export", GraphExport},     {"Print", GraphPrint},
      {"SelectAll", GraphSelectAll}, {"Delete", DeleteSelectedGraphObjects},
  };
  for (const auto& op : kOps)
    if (key == QLatin1String(op.key)) {
      Log(std::string("Graph ") + op.key);
      op.run();
      return;
    }
  if (key == QLatin1String("CalledByChainAll") || key == QLatin1String("CalledByChain") ||
      key == QLatin1String("CallsChain") || key == QLatin1String("CallsChainAll"))
    ChainCommand(key);
}

// The chain is not run here: the command is left in gProgressAction (e.g. "GraphCallsChain") and
// the progress window is shown modally.
void frmMain::ChainCommand(const QString& key) {
  // The progress window has one operation at a time.
  if (LongOperationRunning()) {
    QApplication::beep();
    return;
  }
  Log("Chain " + key.toStdString());
  frmProgress& progress = ProgressWindow();
  progress.PlayAnimationIfPresent();
  progress.SetModul("");
  progress.SetProgressInfo(gText.TextNr(14) + "...");
  // Gives pending events a turn before the modal window opens, e.g. so the texts just set can be
  // painted.
  QCoreApplication::processEvents();
  gProgressAction = "Graph" + key.toStdString();
  progress.ShowModal(this);
}

// The number is checked again against the table. Example: "All" comes as number 6, which sets
// level 6, tooltip "All" and image "AllObjTypes".
void frmMain::CoolBarEdit_ButtonMenuClick(const QString& parentKey, int number, const QString& text) {
  if (parentKey != QLatin1String("ObjectType")) return;
  if (number < 1 || number > static_cast<int>(std::size(kObjectTypes))) return;
  gGraphFilterLevel = number;
  CoolBarEdit->SetToolTip("ObjectType", text);
  CoolBarEdit->SetImage("ObjectType", QString::fromLatin1(kObjectTypes[number - 1].image));
}

// Both navigation commands give focus back to the project tree afterwards.
void frmMain::cmdPrevious_Click() {
  Log("NavCodeKey_Prev");
  NavCodeKey_Prev();
  BaumProjekt->setFocus();
}

void frmMain::cmdNext_Click() {
  Log("NavCodeKey_Next");
  NavCodeKey_Next();
  BaumProjekt->setFocus();
}
