#pragma once
// The dependency listings: what an object calls or uses (into BaumCalls)
// and who calls or uses it (into BaumCalledBy), for every kind of code
// object, for modules and for libraries.
//
// A listing walks one collection of call records of the object, leaves out
// what its filter says (the other kind of call, arguments and locals as
// targets, objects ticked in the project tree), and places the object at
// the other end of each record that remains (Anzeigen_InBaum). One walk,
// described by a table row per listing, serves them all.
//
// The flag: for code objects and for a module's Uses / UsedBy it is the
// expand flag (the module nodes of what is placed are expanded); for the
// four main listings of a module (Calls, MayBe_Calls, CalledBy,
// MayBe_CalledBy) it is the clear flag (the tree is emptied first).
//
// What a listing does per class:
//   procedure  Calls: its type uses, then its real calls; MayBe_Calls;
//              CalledBy / MayBe_CalledBy: its callers; Uses: type uses
//   variable   CalledBy / MayBe_CalledBy: its users (nothing for an
//              argument or local)
//   type, enumeration  CalledBy: its members' users, then its own users
//              as a type; MayBe_CalledBy: its members' maybe users, their
//              module nodes always expanded; UsedBy; a type's Calls and
//              Uses: its own type uses
//   control    CalledBy / MayBe_CalledBy: its users, ticks ignored
//   module     the listings of its members, its declarations section's
//              calls and uses, its users as a type; CalledBy /
//              MayBe_CalledBy end with the users of the module itself (by
//              its name) and of its controls, ticked users left out
//   library    UsedBy: the modules referencing it and its users as a type
// Every other combination places nothing. Failures are reported with the
// trace "<class>: <listing>" ("clsModulAnzeige: ..." for a module) and the
// listing goes on with the next record.
class clsCodeObject;
class DepView;

void Anzeigen_Calls(clsCodeObject& obj, DepView& view, bool flag);
void Anzeigen_MayBe_Calls(clsCodeObject& obj, DepView& view, bool flag);
void Anzeigen_CalledBy(clsCodeObject& obj, DepView& view, bool flag);
void Anzeigen_MayBe_CalledBy(clsCodeObject& obj, DepView& view, bool flag);
void Anzeigen_Uses(clsCodeObject& obj, DepView& view, bool expand);
void Anzeigen_UsedBy(clsCodeObject& obj, DepView& view, bool expand);
