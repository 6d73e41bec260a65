#pragma once
// Node activation, worked out without a window: what a project-tree node
// makes current, which code view it needs (and whether the one on screen
// can stay), whether the dependency trees must be refilled, and what the
// path line above the code view says.
//
// The main window's Activate_BaumProjekt_Node (app/activation.cpp) runs
// these in its fixed order and hands their answers to the widgets. Nothing
// here reads the program's globals: the project, the tree, the current
// objects and the remembered code paths come in as parameters.
#include <string>
#include <string_view>

#include "views/code/current_objects.h"

class KeyTree;
class TreeNode;
class clsProjekt;
struct TreeLook;

// The key rule: a folder node's key (a module key and a suffix such as
// ".Public_Sub[]") stands for its module: everything from its last "." on
// is cut ("moda.Public_Sub[]" -> "moda"; a folder key without "." stays
// whole). Any other key stands for itself.
std::string ObjectKeyOfNode(std::string_view nodeKey);

// The object of a code path: what the project's lookup by code path finds,
// and besides it the arguments, locals and return values of procedures and
// the members of types and enumerations, which that lookup does not know
// (they live only in their owner's MyVars). A member's path names its
// owner without the " [get]", " [let]" or " [set]" of a property
// procedure, so all three are owners it may belong to; when the Get and
// the Let of one property have a variable of the same name (one path for
// both), ownerKey (the key of the project-tree node the member's node
// stands under) tells which one is meant, else the Get comes first, then
// the Let, then the Set. Null for group and folder keys and unknown paths.
clsCodeObject* ObjectFromKey(const std::string& key, const std::string& ownerKey = {});
// The object a tree node stands for: ObjectFromKey after the key rule (a
// folder stands for its module).
inline clsCodeObject* ObjectFromNodeKey(const std::string& nodeKey) { return ObjectFromKey(ObjectKeyOfNode(nodeKey)); }
// The same for a node itself: a member is looked up in the owner its node
// stands under first.
clsCodeObject* ObjectOfNode(const TreeNode& node);

struct NodeSelection {
  SelectedObjects Current;
  // The key names no object: the remembered procedure path is blanked.
  bool NoObject = false;
  // Not even the key's first part names a module: the code view is
  // emptied and activation goes on with nothing current.
  bool NoModule = false;
};

// The current objects of a project-tree node (the classic
// Set_GlobalObjects_fromNode): the object of the node's key (after the key
// rule) by its kind, with its module and procedure; for a key that names
// no object, the module named by the key's first part. A module node that
// has no children yet gets its folders and items first (they are built
// once, on the first activation). projekt may be null (nothing is found).
NodeSelection SelectionFromNode(const TreeNode& node, clsProjekt* projekt, KeyTree& tree, const TreeLook& look);

// ---------------------------------------------------------------------------
// The code view

// Which view the code view must show.
enum class CodeViewChoice {
  Keep,       // the view on screen stays (it already shows the object)
  Module,     // the module view of Modul
  Procedure,  // the procedure view of Prozedur
  Library,    // the library's own text
};

struct StructurePlan {
  CodeViewChoice View = CodeViewChoice::Keep;
  clsModul* Modul = nullptr;
  clsProzedur* Prozedur = nullptr;
  // After the view: the uses of a selected variable are marked (its
  // procedure as the caller; null for a module variable, which then loses
  // only the selection's length) ...
  clsVariable* MarkUsesOf = nullptr;
  clsProzedur* MarkUsesCaller = nullptr;
  // ... and then this object's declared name is selected.
  clsCodeObject* MarkName = nullptr;
};

// The classic Show_Structure: which view to build and what to mark, from
// the current objects and the code paths of the last activation. A view
// that is on screen already (same object, same procedure, same module) is
// kept; a Declare statement always rebuilds its module view (an Event
// declaration is a procedure like the others: its own statement's view).
// (An object of a declarations section selected twice keeps its module
// view: the same node again rebuilds nothing.)
StructurePlan PlanStructure(const SelectedObjects& current, const LastCodePaths& last);

// ---------------------------------------------------------------------------
// The dependency trees

enum class PaneFill {
  Keep,    // both trees stay (same object, or a local of the same procedure)
  Refill,  // both trees are filled again for the current object
  Clear,   // nothing is current: both trees are emptied
};

PaneFill PlanDependencyPanes(const SelectedObjects& current, const LastCodePaths& last);

// ---------------------------------------------------------------------------
// The path line

// What the path line shows: the current object's code path as written,
// its own name (with " [Get]", " [Let]", " [Set]", " [Type]" or " [Enum]"
// where it has one) bold and blue; for a module its file's path, the file
// name bold and blue; empty with nothing current. Bold is a stretch of
// Text (0-based, clipped to it).
struct PathLine {
  std::string Text;
  long BoldStart = 0;
  long BoldLength = 0;
};
// The bold part's colour (blue, &HFF0000).
inline constexpr long kPathLineNameColour = 0xFF0000;

PathLine CodePathLine(const clsCodeObject* current);
