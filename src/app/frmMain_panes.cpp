// The main window's dependency panes, properties grid and colour points:
// the shell's side of the headless views (views/...), and the code paths of
// the last activation.
#include "app/frmMain.h"

#include "views/code/current_objects.h"

void frmMain::Set_LastObjects() { ::Set_LastObjects(*this, gCurrentObject, gCurrentProzedur); }

void frmMain::Delete_Last_CodePaths() { ::Delete_Last_CodePaths(*this); }
