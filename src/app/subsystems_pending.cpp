// Do-nothing definitions of the views that are not built yet (see
// subsystems.h). Each view takes its own definitions out of this file when
// it comes in.
#include "app/subsystems.h"

#include "app/frmMain.h"
#include "app/startup.h"

// Call graph
void GraphCalledByChain() {}
void GraphCalledByChainAll() {}
void GraphCallsChain() {}
void GraphCallsChainAll() {}
