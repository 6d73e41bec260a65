#include "app/outside_qt.h"

#include <QApplication>

#include "app/dialogs.h"
#include "app/frmProgress.h"
#include "app/subsystems.h"
#include "app/win1252.h"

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
void ProgressWindowSink::SetText(const std::string& text) { ProgressWindow().SetModul(text); }

bool ProjectTreeSink::Exists(const std::string& key) { return ExistProjektNode(key); }
void ProjectTreeSink::SetImage(const std::string&, const std::string&) {}
void ProjectTreeSink::SetForeColor(const std::string&, long) {}
void ProjectTreeSink::SetBackColor(const std::string&, long) {}
void ProjectTreeSink::Remove(const std::string&) {}

void CallGraphSink::RemoveBox(const std::string&) {}

void InstallQtOutside() {
  static DialogPrompts prompts;
  static ProgressWindowSink progress;
  static ProjectTreeSink tree;
  static CallGraphSink graph;
  outside::Interfaces set = outside::Current();
  set.prompts = &prompts;
  set.progress = &progress;
  set.tree = &tree;
  set.graph = &graph;
  outside::Install(set);
}
