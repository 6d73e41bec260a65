// Do-nothing definitions of the views that are not built yet (see
// subsystems.h). Each view takes its own definitions out of this file when
// it comes in.
#include "app/subsystems.h"

#include "app/frmMain.h"
#include "app/startup.h"

// Selection, navigation and code view
void Activate_BaumProjekt_Node(const std::string&) {}
void CodePath_Anzeigen() {}
void NavCodeKey_Prev() {}
void NavCodeKey_Next() {}
