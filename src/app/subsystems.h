#pragma once
// What the application shell calls of the views that are built on top of
// it: the project and dependency trees, selection and the code view, the
// call graph and the charts. The shell calls these by their names; each
// view defines them in its own sources (see docs/ARCHITECTURE.md, "The
// shell's view entry points").
#include <string>

#include "views/code/current_objects.h"  // also declares the code-object classes
#include "views/trees/main_trees.h"  // the four trees, ExistProjektNode and kin

class TreeNode;
struct TreeLook;
class clsProjekt;

// ---------------------------------------------------------------------------
// Structure trees and properties

// The trees themselves are gTrees (views/trees/main_trees.h); these are
// the shell's entry points to them (app/trees_shell.cpp).
//
// Builds the project tree of the loaded project (the progress action
// "ProjektStruktur_Anzeigen") with the look of the settings: group nodes,
// one node per module keyed by its CodePath, the module folders; advances
// the progress bar per module; the build time goes into the status bar.
void ProjektStruktur_Anzeigen(clsProjekt& projekt);
// Ticks or clears the check box of every group and module node that exists.
void Check_All_Modules(clsProjekt& projekt, bool checked);
// Empties the four trees (BaumProjekt, BaumCalledBy, BaumCalls, BaumDLL)
// when the project they show goes.
void ReleaseProjectTrees();
// Shows or hides the project tree's check boxes (a tree-wide switch; the
// nodes keep their states).
void SetProjektTreeCheckBoxes(bool on);
// Collapses every node of the project tree.
void CollapseProjektTree();
// Expands the project-tree node with that key (when it exists).
void ExpandProjektNode(const std::string& key);
// The key of the project tree's selected node; "" when none is selected.
std::string SelectedProjektNodeKey();
// The key of a node of any of the trees; "" for none.
std::string TreeNodeKey(const TreeNode* node);
// The project tree's look from the settings: procedure variables shown
// (gProcVarsInTreeView), folder colours (gColPublics, gColPrivates).
TreeLook CurrentTreeLook();

// ---------------------------------------------------------------------------
// Selection, navigation and code view

// Makes the project-tree node with that key the selected node and its
// object the current object everywhere: code view with the name marked,
// colour points and properties grid, both dependency trees (refilled only
// when the object changed), path line, command states, the chart point or
// the focused graph box while the chart or the graph is shown, and a
// history entry. Does nothing for a key the project tree does not hold,
// nor while an activation runs (the call is dropped, not queued). Runs
// synchronously and lets pending window events run on its way, so callers
// inside an item view's own event handling queue it instead. The call
// graph calls it for a double click on a box, with the box's key.
void Activate_BaumProjekt_Node(const std::string& key);
// Refill the callees / callers tree from the current object (emptied first
// when clear is true); maybe calls instead when gCallsMayBe /
// gCalledByMayBe is 1. For an object new to the panes, a tree whose kind
// lists nothing while the other kind lists something shows the other kind
// and its toolbar follows (its button pressed, the switch set).
void Show_Dependencies_AllCalls(bool clear, bool newObject = false);
void Show_Dependencies_AllCalledBy(bool clear, bool newObject = false);
// Both dependency trees for every object ticked in the project tree
// (gCheckedObjects), in the order ticked, and the colour points for them.
// The trees show that display until they are filled for the current
// object again (the calls above) or emptied (Clear_Dependencies).
void Show_Dependencies_Group();
// One tree (calls: BaumCalls, else BaumCalledBy) refilled in the kind its
// switch now holds, for what the trees show: the ticked objects' display
// while it is on, else the current object. The toolbars above the trees.
void Refill_Dependencies_Tree(bool calls);
// Both dependency trees emptied (nothing is current).
void Clear_Dependencies();
// The colour points above the dependency trees: each of the four buttons
// enabled exactly when its tree, filled with its kind for what the trees
// show (the current object, or the ticked objects' display), lists
// something; all off with nothing current.
void Show_ColorPoints();
// The properties grid for a selected object.
void Show_Properties(clsCodeObject& obj);
// Both of the above.
void Show_ColorPoints_And_Properties(clsCodeObject& obj);
// Writes the path line for the current object again.
void CodePath_Anzeigen();
// Shows the procedure's code in the code view (current font and colours),
// its arguments, locals, calls and uses coloured. Defined by the code view
// (views/qt/codeview_qt.*, which has the code view's other entry points).
void ShowMe(clsProzedur& prozedur);
// One step back / forward in the navigation history.
void NavCodeKey_Prev();
void NavCodeKey_Next();

// The current objects (gCurrentObject ... gCalledObject), gCallsMayBe,
// gCalledByMayBe and gCallsReadModul: views/code/current_objects.h.

// ---------------------------------------------------------------------------
// Call graph

// The chain builders, run by the progress window for the actions of the
// same names: callers / callees of the focused box, one level or whole
// chains.
void GraphCalledByChain();
void GraphCalledByChainAll();
void GraphCallsChain();
void GraphCallsChainAll();
// Redraws every connection / gives every box its object's current picture.
void GraphVerbindungen();
void GraphSymbolsRefresh();
// The graph toolbar's file, print and selection commands.
void GraphOpen();
void GraphSave();
void GraphExport();
void GraphPrint();
void GraphSelectAll();
void DeleteSelectedGraphObjects();
// Starts the graph of a newly opened project empty (gGraphObjects becomes a
// new empty collection).
void ResetGraphObjects();
// The placement directions of the chain builders (GraphDirX, GraphDirY).
void SetGraphDirections(int dirX, int dirY);
// Steps of the graph scroll bars from the viewport's size.
void Set_ScrollsLargeAndSmall();
// Selecting a tree node: the box of that object becomes the focused box
// (no box is focused when the object has none), and the connections are
// redrawn when the focus moved or the graph is shown, the focused box's
// highlighted.
void GraphFocusObject(clsCodeObject* object);

// ---------------------------------------------------------------------------
// Charts

// Draws the chart of the current kind (gChartType) for the checked modules.
void Anzeigen_Chart(clsProjekt& projekt);
// The chart control's starting look (no plot-base brush, no backdrop fill).
void InitChart();
// Takes every bar off the chart, with its selection and tooltip: what the
// chart showed of a project goes with the project.
void ClearChart();
// The chart kind: "Code lines", "Procedures and variables" or
// "Dependencies".
extern std::string gChartType;
