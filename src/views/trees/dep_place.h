#pragma once
// Objects in the dependency trees (BaumCalls, BaumCalledBy): placing any
// code object, module or library into a tree with everything above it,
// adding only what is missing.
//
// A dependency tree has these levels: the module-kind folder ("form[]",
// "module[]", "class[]", "usercontrol[]"; text "FORM" ...; a library's
// kind "component" / "reference" for a library node), the module node
// (key CodePath), the member folder (the module's folder key), the object
// (key CodePath); a procedure's arguments and locals hang under the
// procedure, type elements and enumeration members under their type or
// enumeration.
//
// DepView is what the listings fill and read: the two trees, the folder
// colours, the open project (for the forms' own variables) and the objects
// ticked in the project tree. It keeps the folder keys of every module it
// has met, so placing an object never builds key strings.
#include <array>
#include <string>
#include <unordered_map>

#include "core/codeobject.h"
#include "core/collection.h"
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/treekeys.h"

class clsProjekt;

// The keys of one module's nodes in a dependency tree.
struct DepModuleKeys {
  std::string kindFolder;  // "form[]", ...
  std::array<std::string, treekeys::kFolderCount> folders;
};

class DepView {
 public:
  DepView(KeyTree& calls, KeyTree& calledBy) : BaumCalls(calls), BaumCalledBy(calledBy) {}

  KeyTree& BaumCalls;     // what the selected object calls or uses
  KeyTree& BaumCalledBy;  // who calls or uses it
  // The open project: its form variables (a form's own variable is shown
  // as the form's module node). May be null.
  clsProjekt* Projekt = nullptr;
  // The objects ticked in the project tree, by code path; null for none.
  const clsCollection<clsCodeObject>* Checked = nullptr;
  // The folder colours ("Col Publics" for public folders and controls,
  // "Col Privates" for private folders).
  TreeLook Look;
  // A trial: the listings stop placing once their tree holds a node (all
  // the trial asks is whether a listing lists anything).
  bool StopAtFirstNode = false;

  // The keys of a module's nodes, worked out on first use (and again after
  // any name in the model changed).
  const DepModuleKeys& KeysOf(const clsModul& modul);
  // True when the object or its module is ticked.
  bool IsChecked(const clsCodeObject* obj) const;

 private:
  std::unordered_map<const clsModul*, DepModuleKeys> keys_;
  unsigned long long keysGeneration_ = 0;
};

// Places obj into tree (view.BaumCalls or view.BaumCalledBy) under its
// kind folder, module node and member folder, by its class: procedure,
// variable, type, enumeration, control, module (kind folder and module
// node; the module node's picture is set on every call), library (its
// group and node). Nothing that exists is changed. A form's own variable
// (the project's form variable of that form) places the form's module
// node only. Failures are reported with the class's trace string; a node
// that could not be added is reported once and left alone.
void Anzeigen_InBaum(clsCodeObject& obj, KeyTree& tree, DepView& view);

// Expands the node of key; a missing node raises 35601 for the caller's
// trap.
void ExpandNode(KeyTree& tree, const std::string& key);
