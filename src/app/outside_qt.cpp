/*
 * Connects the core's outside interfaces to the Qt window. Prompts go to dialogs::Current(),
 * progress calls to the frmProgress returned by ProgressWindow(), window calls to gFrmMain's
 * panes, code view, toolbar and menus, and graph calls to TheGraph() and ResetGraphObjects().
 * InstallQtOutside copies the set in force, swaps in these five sinks and installs it; main calls
 * it after Main(), once the window and the project tree exist.
 */
#include "app/outside_qt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTextEdit>

#include "app/dialogs.h"
#include "app/frmMain.h"
#include "app/frmProgress.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "graph/qt/graph_pane.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "views/trees/main_trees.h"

// Core texts are Windows-1252 byte strings, converted before display.
bool DialogPrompts::AskYesNo(const std::string& text) {
  dialogs::Box box;
  box.text = win1252::ToQString(text);
  box.icon = dialogs::Icon::Question;
  return dialogs::Current().AskYesNo(box);
}

void DialogPrompts::Message(const std::string& text) {
  dialogs::Box box;
  box.text = win1252::ToQString(text);
  box.icon = dialogs::Icon::Information;
  dialogs::Current().Message(box);
}

void DialogPrompts::Beep() { QApplication::beep(); }

void ProgressWindowSink::SetMax(long max) { ProgressWindow().SetMax(max); }
void ProgressWindowSink::SetValue(long value) { ProgressWindow().SetValue(value); }
void ProgressWindowSink::Step() { ProgressWindow().Progressiere_mal(); }
void ProgressWindowSink::SetText(const std::string& text) { ProgressWindow().SetModul(text); }
void ProgressWindowSink::SetCaption(const std::string& text) { ProgressWindow().SetCaption(text); }
void ProgressWindowSink::SetInfo(const std::string& text) { ProgressWindow().SetProgressInfo(text); }
// Load is called before labModul is touched.
void ProgressWindowSink::ShowElementLine(bool visible) {
  ProgressWindow().Load();
  ProgressWindow().labModul->setVisible(visible);
}
void ProgressWindowSink::PlaceAnimation(double widthTwips, double heightTwips) {
  ProgressWindow().PlaceAnimationOverBar(widthTwips, heightTwips);
}
void ProgressWindowSink::PlayAnimation() { ProgressWindow().PlayAnimationIfPresent(); }

// Each main-window call does nothing while gFrmMain is null. Visibility is changed in the pane
// layout state and then applied, rather than on the widget itself.
void MainWindowSink::SetCodeViewVisible(bool visible) {
  if (!gFrmMain) return;
  layout::SetVisible(gFrmMain->Panes->state(), layout::Ctl::rtbCode, visible);
  gFrmMain->Panes->apply();
}

void MainWindowSink::ClearCodeView() {
  if (gFrmMain) gFrmMain->rtbCode->clear();
}

void MainWindowSink::SetToolbarButtonEnabled(const std::string& key, bool enabled) {
  if (gFrmMain) gFrmMain->Toolbar1->SetEnabled(QString::fromStdString(key), enabled);
}

// An unknown menu name or an index outside the array is ignored; indices count separators, as the
// arrays in CreateMenus do.
void MainWindowSink::SetMenuItemEnabled(const std::string& menu, int index, bool enabled) {
  if (!gFrmMain) return;
  frmMain& w = *gFrmMain;
  QAction* item = nullptr;
  auto pick = [&](auto& items) {
    if (index >= 0 && index < static_cast<int>(items.size())) item = items[index];
  };
  if (menu == "mnuDateiU") pick(w.mnuDateiU);
  else if (menu == "mnuAnsichtU") pick(w.mnuAnsichtU);
  else if (menu == "mnuDependenciesU") pick(w.mnuDependenciesU);
  else if (menu == "mnuHelpU") pick(w.mnuHelpU);
  else if (menu == "mnuStrukturU") pick(w.mnuStrukturU);
  else if (menu == "mnuStrukturGenU") pick(w.mnuStrukturGenU);
  if (item) item->setEnabled(enabled);
}

void CallGraphSink::RemoveBox(const std::string& codePath) { TheGraph().RemoveBox(codePath); }
void CallGraphSink::ClearGraph() { ResetGraphObjects(); }

void InstallQtOutside() {
  // The function-local statics are built on the first call and live until exit; a later call
  // installs the same objects again, and the tree sink stays bound to the tree given on that first
  // call.
  static DialogPrompts prompts;
  static ProgressWindowSink progress;
  // The analyser paints and removes the project tree's nodes; the tree
  // view shows each change as it is made.
  static TreeSinkOver tree(gTrees.BaumProjekt);
  static CallGraphSink graph;
  static MainWindowSink window;
  // Starting from a copy of the current set keeps every member not replaced below.
  outside::Interfaces set = outside::Current();
  set.prompts = &prompts;
  set.progress = &progress;
  set.tree = &tree;
  set.graph = &graph;
  set.window = &window;
  outside::Install(set);
}
