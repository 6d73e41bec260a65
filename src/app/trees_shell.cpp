// The shell's entry points to the trees of the main window (declared in
// app/subsystems.h): they read the settings and the main window's state
// and hand the trees (gTrees) to the headless builders.
#include "app/frmMain.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "model/clsProjekt.h"
#include "views/trees/main_trees.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/project_tree.h"

TreeLook CurrentTreeLook() {
  TreeLook look;
  look.ProcVarsInTreeView = gProcVarsInTreeView != 0;
  look.ColPublics = gColPublics;
  look.ColPrivates = gColPrivates;
  return look;
}

void ProjektStruktur_Anzeigen(clsProjekt& projekt) {
  ProjektStruktur_Anzeigen(projekt, gTrees.BaumProjekt, CurrentTreeLook());
  if (gFrmMain) gFrmMain->SetStatusText(frmMain::LoadSummary(projekt));
}

void Check_All_Modules(clsProjekt& projekt, bool checked) {
  Check_All_Modules(projekt, gTrees.BaumProjekt, checked);
}

void ReleaseProjectTrees() {
  for (KeyTree* t : {&gTrees.BaumProjekt, &gTrees.BaumCalledBy, &gTrees.BaumCalls, &gTrees.BaumDLL}) t->Clear();
}

void SetProjektTreeCheckBoxes(bool on) { gTrees.BaumProjekt.SetCheckBoxes(on); }

void CollapseProjektTree() { gTrees.BaumProjekt.CollapseAll(); }

void ExpandProjektNode(const std::string& key) {
  if (TreeNode* n = gTrees.BaumProjekt.Find(key)) n->SetExpanded(true);
}

std::string SelectedProjektNodeKey() {
  const TreeNode* n = gTrees.BaumProjekt.SelectedItem();
  return n ? n->Key() : std::string();
}

std::string TreeNodeKey(const TreeNode* node) { return node ? node->Key() : std::string(); }
