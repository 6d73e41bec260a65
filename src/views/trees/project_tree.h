#pragma once
// The project tree of an analysed project, built without a window: the
// root group of each module and library kind that has members ("form[]"
// ... "usercontrol[]", "component[]", "reference[]"; bold, sorted, folder
// pictures), one node per module under its group, and each module's
// structure (clsModulAnzeige). Also the check marks of whole kinds.
//
// The operations take the project, the tree and the settings' look as
// arguments; they report progress, yields and the animation through the
// core's outside interfaces and trap their own failures
// ("clsProjekt: <operation>").
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"

class clsProjekt;

// Builds the whole project tree (one bulk update of the tree): progress
// window caption, texts and animation (720 x 720 twips, standing on the
// bar's right end); progress maximum = number of
// modules (1 when there is none, and then nothing is built); one step per
// module; the duration into projekt.TimeForTree (hh:mm:ss).
void ProjektStruktur_Anzeigen(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);

// The steps of the build, in its order.
void Anzeigen_Gruppen(clsProjekt& projekt, KeyTree& tree);
// The libraries of each kind (components, references).
void Anzeigen_Objekte(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);
void Anzeigen_Referenzen(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);
void Anzeigen_Formulare(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);
void Anzeigen_Module(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);
void Anzeigen_Klassenmodule(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);
void Anzeigen_UserControls(clsProjekt& projekt, KeyTree& tree, const TreeLook& look);

// Check marks of whole kinds: every existing group node and the nodes of
// its members get the state. Kinds 1 form, 2 module, 3 class, 4 user
// control (module nodes), 5 component, 6 reference (library nodes with
// their classes, types, enumerations and folders); any other kind changes
// nothing. The group node of Check_ModulTyp's kind is the caller's. Only
// check marks change, and no check event is raised.
void Check_All_Modules(clsProjekt& projekt, KeyTree& tree, bool checked);
void Check_ModulTyp(clsProjekt& projekt, KeyTree& tree, int kind, bool checked);
// The kind (1 to 6) of a group key, 0 for any other key.
int GroupKind(std::string_view groupKey);
