#pragma once
// The application's side of the core's outside interfaces that belong to
// the main window and its dialogs: questions and messages go through the
// dialogs interface (so that tests answer them), progress goes to the
// progress window, the tree sink to the project tree (TreeSinkOver over
// gTrees.BaumProjekt, whose view shows each change) and the graph sink to
// the call graph. The error window, the yield and the busy cursor are
// installed by the start-up (InstallAppOutside); InstallQtOutside keeps
// them and replaces the rest.
#include <string>

#include "core/outside.h"

// Questions and messages through dialogs::Current(), titled with the
// program's name.
class DialogPrompts final : public outside::Prompts {
 public:
  bool AskYesNo(const std::string& text) override;
  void Message(const std::string& text) override;
  void Beep() override;
};

// The progress window: maximum, value, the element being processed
// (labModul), what is being done (labProgressInfo), its caption and
// animation.
class ProgressWindowSink final : public outside::Progress {
 public:
  void SetMax(long max) override;
  void SetValue(long value) override;
  void Step() override;
  void SetText(const std::string& text) override;
  void SetCaption(const std::string& text) override;
  void SetInfo(const std::string& text) override;
  void ShowElementLine(bool visible) override;
  void PlaceAnimation(double widthTwips, double heightTwips) override;
  void PlayAnimation() override;
};

// The main window's code view and commands, as the project's long
// operations switch them.
class MainWindowSink final : public outside::MainWindow {
 public:
  void SetCodeViewVisible(bool visible) override;
  void ClearCodeView() override;
  void SetToolbarButtonEnabled(const std::string& key, bool enabled) override;
  // Menus by name: "mnuDateiU", "mnuAnsichtU", "mnuDependenciesU",
  // "mnuHelpU", "mnuStrukturU", "mnuStrukturGenU".
  void SetMenuItemEnabled(const std::string& menu, int index, bool enabled) override;
};

// The call graph's boxes: a destroyed object's box goes; loading a project
// starts the graph empty.
class CallGraphSink final : public outside::GraphSink {
 public:
  void RemoveBox(const std::string& codePath) override;
  void ClearGraph() override;
};

// Installs the sinks above over the interfaces in force.
void InstallQtOutside();
