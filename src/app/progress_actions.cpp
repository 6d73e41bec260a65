/*
 * Maps the names of long operations to the functions that run them. Table and Find give the fixed
 * rows. DriverOf checks the shared map written by SetDriver, RemoveDriver and ResetDrivers first,
 * and falls back to BuiltIn otherwise. AfterStepOf gives an optional follow-up step. project_ops
 * wraps a few project operations outside the table.
 */
#include "app/progress_actions.h"

#include <map>

#include "model/clsProjekt.h"
#include "analysis/statistics.h"
#include "app/frmMain.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "core/outside.h"

namespace progress {
namespace {

const std::vector<ActionRow> kTable = {
    {"Projekt_Laden", Target::Project, true, true},
    {"Alle_ModulStrukturen_Generieren", Target::Project, true, true},
    {"ProjektStruktur_Anzeigen", Target::Project, true, false},
    {"Who_Calls_Who", Target::Project, false, true},
    {"Who_Use_Who", Target::Nothing, true, false},
    {"Remove_All_Calls", Target::Project, true, false},
    {"ChangedModule_Regenerieren", Target::Project, true, false},
    {"GraphCalledByChain", Target::MainWindow, true, true},
    {"GraphCalledByChainAll", Target::MainWindow, true, true},
    {"GraphCallsChain", Target::MainWindow, true, true},
    {"GraphCallsChainAll", Target::MainWindow, true, true},
};

// The drivers of this build. A project action runs on the open project
// (the window reports a missing one before it gets here).
Driver BuiltIn(const std::string& name) {
  if (name == "Projekt_Laden") return [] { gProjekt->Projekt_Laden(); };
  if (name == "Alle_ModulStrukturen_Generieren") return [] { gProjekt->Alle_ModulStrukturen_Generieren(); };
  if (name == "Remove_All_Calls") return [] { gProjekt->Remove_All_Calls(); };
  if (name == "Who_Calls_Who") return [] { gProjekt->Who_Calls_Who(); };
  // Refreshing changed modules is not settled: the action does nothing.
  if (name == "ChangedModule_Regenerieren") return [] {};
  if (name == "ProjektStruktur_Anzeigen")
    return [] {
      if (gProjekt) ProjektStruktur_Anzeigen(*gProjekt);
    };
  if (name == "GraphCalledByChain") return [] { GraphCalledByChain(); };
  if (name == "GraphCalledByChainAll") return [] { GraphCalledByChainAll(); };
  if (name == "GraphCallsChain") return [] { GraphCallsChain(); };
  if (name == "GraphCallsChainAll") return [] { GraphCallsChainAll(); };
  // Any unmatched name gets an empty Driver, for example "Who_Use_Who" or a name that is not in
  // the table.
  return {};
}

std::map<std::string, Driver>& Overrides() {
  // A function-local static is built on first call, so every caller sees the same map once any of
  // them uses it.
  static std::map<std::string, Driver> drivers;
  return drivers;
}

}  // namespace

const std::vector<ActionRow>& Table() { return kTable; }

const ActionRow* Find(const std::string& name) {
  // This is a linear scan, so with duplicate names the earlier row wins.
  for (const ActionRow& row : kTable)
    if (name == row.name) return &row;
  return nullptr;
}

Driver DriverOf(const std::string& name) {
  // An empty Driver stored by RemoveDriver is found here and returned, which hides the built-in
  // driver until SetDriver(name, {}) or ResetDrivers erases it.
  auto it = Overrides().find(name);
  if (it != Overrides().end()) return it->second;
  return BuiltIn(name);
}

void SetDriver(const std::string& name, Driver driver) {
  // An empty driver erases the entry instead of being stored; that is what separates this from
  // RemoveDriver.
  if (driver)
    Overrides()[name] = std::move(driver);
  else
    Overrides().erase(name);
}

void RemoveDriver(const std::string& name) { Overrides()[name] = Driver(); }

void ResetDrivers() { Overrides().clear(); }

Driver AfterStepOf(const std::string& name) {
  if (name == "Who_Calls_Who")
    return [] {
      // The step is skipped when there is no main window or no open project.
      if (gFrmMain && gProjekt) gFrmMain->CallAnalysisDone(gAbbruch);
    };
  return {};
}

}  // namespace progress

namespace project_ops {
void Show_Statistics() { ::Show_Statistics(); }
// Refreshing changed files is not settled; the check does nothing.
void Files_Check() {}
void Tote_Untote_Kennzeichnen() {
  // Without an open project this does nothing.
  if (gProjekt) gProjekt->Tote_Untote_Kennzeichnen();
}
void Tote_Objekte_Markieren() {
  if (gProjekt) gProjekt->Tote_Objekte_Markieren();
}
}  // namespace project_ops
