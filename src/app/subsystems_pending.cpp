// Do-nothing definitions of the views that are not built yet (see
// subsystems.h). Each view takes its own definitions out of this file when
// it comes in.
#include "app/subsystems.h"

#include <QTreeWidget>

#include "app/frmMain.h"
#include "app/startup.h"

// Structure trees and properties
void ProjektStruktur_Anzeigen(clsProjekt&) {}
void Check_All_Modules(clsProjekt&, bool) {}
void ReleaseProjectTrees() {
  if (!gFrmMain) return;
  for (QTreeWidget* t : {gFrmMain->BaumProjekt, gFrmMain->BaumCalledBy, gFrmMain->BaumCalls, gFrmMain->BaumDLL})
    t->clear();
}
void SetProjektTreeCheckBoxes(bool) {}
void CollapseProjektTree() {}
void ExpandProjektNode(const std::string&) {}
std::string SelectedProjektNodeKey() { return {}; }
std::string TreeNodeKey(const QTreeWidgetItem&) { return {}; }

// Selection, navigation and code view
void Activate_BaumProjekt_Node(const std::string&) {}
bool ExistProjektNode(const std::string&) { return false; }
void Show_Dependencies_AllCalls(bool) {}
void Show_Dependencies_AllCalledBy(bool) {}
void CodePath_Anzeigen() {}
void ShowMe(clsProzedur&) {}
void NavCodeKey_Prev() {}
void NavCodeKey_Next() {}

clsCodeObject* gCurrentObject = nullptr;
clsModul* gCurrentModul = nullptr;
clsProzedur* gCurrentProzedur = nullptr;
clsVariable* gCurrentVariable = nullptr;
clsType* gCurrentType = nullptr;
clsEnum* gCurrentEnum = nullptr;
clsControl* gCurrentControl = nullptr;
long gCallsMayBe = 0;
long gCalledByMayBe = 0;
std::string gCallsReadModul;

// Call graph
void GraphCalledByChain() {}
void GraphCalledByChainAll() {}
void GraphCallsChain() {}
void GraphCallsChainAll() {}

// Charts
void Anzeigen_Chart(clsProjekt&) {}
void InitChart() {}
std::string gChartType;
