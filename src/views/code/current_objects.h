#pragma once
// The current objects: what the user last selected, as the views read it.
// They point into the open project and own nothing; each is null when
// nothing of its kind is selected. Node activation writes them; the
// dependency panes, the tree events, call marking and the code view read
// them, always at their entry points.
//
// Beside them, the main window remembers the code paths of the last
// activation (LastCodePaths): they decide whether a view must be rebuilt
// when a node is activated again.
#include <string>

class clsCodeObject;
class clsModul;
class clsProzedur;
class clsVariable;
class clsType;
class clsEnum;
class clsControl;

// The object of the activated node: a module, procedure, variable, type,
// enumeration, control or library.
extern clsCodeObject* gCurrentObject;
// Its module (the module itself for a module node).
extern clsModul* gCurrentModul;
// The selected procedure, or the one owning a selected argument or local.
extern clsProzedur* gCurrentProzedur;
// The selected variable (module variable, local, argument, member).
extern clsVariable* gCurrentVariable;
extern clsType* gCurrentType;
extern clsEnum* gCurrentEnum;
extern clsControl* gCurrentControl;
// The object of the node last clicked in a dependency tree.
extern clsCodeObject* gCalledObject;

// The seven current objects together: what one activation makes current;
// null where nothing of that kind is selected.
struct SelectedObjects {
  clsCodeObject* Object = nullptr;
  clsModul* Modul = nullptr;
  clsProzedur* Prozedur = nullptr;
  clsVariable* Variable = nullptr;
  clsType* Type = nullptr;
  clsEnum* Enum = nullptr;
  clsControl* Control = nullptr;
};
SelectedObjects CurrentObjectsNow();
void SetCurrentObjects(const SelectedObjects& c);

// 0: the dependency tree shows real calls, 1: maybe calls. Only the two
// toolbars above the trees set them.
extern long gCallsMayBe;
extern long gCalledByMayBe;
// The module whose calls the "CallsModule" button was last used for;
// cleared when a project is opened.
extern std::string gCallsReadModul;

// Opening a project: every current object but gCalledObject becomes null.
void ClearCurrentObjects();

// The code paths of the last activation; both empty at start.
struct LastCodePaths {
  std::string LastObjectCodePath;    // CodePath of the current object
  std::string LastProzedurCodePath;  // CodePath of the current procedure
};

// Records both paths from the given current object and procedure ("" for
// null).
void Set_LastObjects(LastCodePaths& last, const clsCodeObject* object, const clsProzedur* prozedur);
// Both paths become empty.
void Delete_Last_CodePaths(LastCodePaths& last);
