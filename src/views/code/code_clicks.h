#pragma once
// Clicks in the code view, worked out without a window: the four caret
// rows of the properties grid, and where a right click on a name leads.
//
// Offsets are view offsets of the view on screen (source position minus
// the view's start, ViewOnScreen::Start); a right click is tested against
// the records of the object whose view is on screen, with that view's
// start, whatever object is current (a Declare statement, for one, is
// current while its module view is on screen).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "views/code/codeview.h"

class clsCodeObject;
class clsModul;
class clsProzedur;
class clsType;
class clsVariable;

// The grid rows "Zeile", "SelStart", "SelEnd", "SelLength": the view line
// (1-based) of the caret, the selection's start and end counted from 1,
// each followed by its module position " (n)" when a module is current
// (its BeginnVarBereich + offset) and by its procedure position when a
// procedure view is on screen (its start + offset); and the length.
std::vector<std::pair<std::string, std::string>> TextPosRows(long line, long selStart, long selLength,
                                                             const clsModul* currentModul,
                                                             const ViewOnScreen& view);

// The first procedure of m (MyProcs) whose declaration holds pos
// (DeclareStart <= pos <= DeclareEnd): a Declare or Event statement in the
// declarations section; null when none.
clsProzedur* Get_ProcNachPos(clsModul& m, long pos);
// The first type of m holding pos, public types first; null when none.
clsType* GetTypeNachZeichenPos(clsModul& m, long pos);

// Where a right click leads. Keys are project-tree keys; exists answers
// whether the project tree holds a key.
struct ClickFollow {
  // The node that ends up selected ("": the selection stays).
  std::string SelectKey;
  // Activate the tree's selected node afterwards.
  bool Activate = false;
  // Select this local's or argument's declared name (it has no node).
  clsVariable* MarkDeclaration = nullptr;
  // Module view: the current type after the click (it follows the caret
  // into and out of Type blocks) and whether the path line is rewritten.
  clsType* CurrentType = nullptr;
  bool PathLine = false;
};

using NodeExists = bool (*)(std::string_view key) noexcept;
// The object that the project tree's node of a key stands for (null: no
// node, or none).
using NodeObject = clsCodeObject* (*)(std::string_view key) noexcept;

// The module view of m, starting at viewStart: a Declare or Event
// statement under the caret selects its node; the first recorded name
// (declarations' calls, the module's type uses, its types' type uses;
// never a may-be call) that the caret touches, the position right after
// the name included, is selected and activated; otherwise the current type
// follows the caret.
ClickFollow ModulSelChanged(clsModul& m, long selStart, long viewStart, clsType* currentType, NodeExists exists);

// The procedure view of p, starting at viewStart, caret without selection:
// the first call (then the first type use) whose name the caret stands
// before a character of is followed: its node selected and activated, or
// for a local or argument without a node, its declaration marked. A
// may-be call leads nowhere. The locals of a property's Get, Let and Set
// share their paths (no [get], [let] or [set] in them), so the tree holds
// one node for a name that two of them declare: given nodeOf, a node that
// stands for another object is not the target's (the Let's node of a
// name is no node of the Get's local of that name).
ClickFollow ProzedurSelChanged(clsProzedur& p, long selStart, long viewStart, NodeExists exists,
                               NodeObject nodeOf = nullptr);
