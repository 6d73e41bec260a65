#pragma once
// The long operations that run inside the progress window, by name.
//
// A caller writes the name into gProgressAction and shows the progress
// window; the window looks the name up here and runs the row's driver. The
// table is the one list of such names; which function each one calls is
// filled in progress_actions.cpp (the project's drivers come in with the
// project loader and the analysis). A row without a driver is reported as
// an error and closes the window.
#include <functional>
#include <string>
#include <vector>

namespace progress {

// What a row's operation works on.
enum class Target {
  Project,     // the open project (gProjekt); needs one
  MainWindow,  // the main window (the call-graph chains)
  Nothing,     // runs nothing: the window closes at once
};

struct ActionRow {
  const char* name;   // compared exactly, letter case included
  Target target;
  bool modal;         // false: shown without modality, owned by the main window
  bool pollsCancel;   // the operation stops when gAbbruch is set
};

using Driver = std::function<void()>;

// The rows in their order.
const std::vector<ActionRow>& Table();
// The first row of that name; null when the table has none.
const ActionRow* Find(const std::string& name);

// The driver of an action: one set with SetDriver, else the built-in one;
// empty when the action has none (yet).
Driver DriverOf(const std::string& name);
// Replaces the driver of an action (an empty function restores the
// built-in one). For late binding and for tests.
void SetDriver(const std::string& name, Driver driver);
// Takes the driver of an action away: the action then has none, as an
// operation that is not part of the build.
void RemoveDriver(const std::string& name);
// Restores every built-in driver.
void ResetDrivers();

// What the window shows once an operation has run (the toolbar after the
// structure pass, the status bar after the call analysis); empty for most.
// Runs after the driver, whichever driver it was.
Driver AfterStepOf(const std::string& name);

}  // namespace progress

// Project operations that the main window calls directly (outside the
// progress window). Each does nothing until the project analysis provides
// it; they are filled in progress_actions.cpp with the drivers.
namespace project_ops {
// Ctrl+D: the box with the project's counts; nothing without a project.
void Show_Statistics();
// The refresh command's check of changed files (does nothing).
void Files_Check();
// The dead-code marking steps after loading and after the analysis.
void Tote_Untote_Kennzeichnen();
void Tote_Objekte_Markieren();
}  // namespace project_ops
