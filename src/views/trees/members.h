#pragma once
// The deepest level of a module's structure in the project tree: under a
// procedure its arguments, return variable, locals and constants (only
// while the look shows procedure variables); under a type its elements;
// under an enumeration its members. Each node hangs under its owner's node
// (keyed by the owner's CodePath) in the owner's MyVars order; its key is
// the variable's CodePath, its text the name as written.
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"

class clsProzedur;
class clsTypeBase;

// Pictures: "argument" for an argument or the return variable, "const" for
// a constant, else "variable".
void Anzeigen_Variablen(clsProzedur& prozedur, KeyTree& tree, const TreeLook& look);
// Every element or member with the picture "variable".
void Anzeigen_Elemente(clsTypeBase& owner, KeyTree& tree);
