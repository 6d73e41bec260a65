#pragma once
// Library nodes: how a type library (a component or a reference of the
// project, clsTypeLib) shows itself in the project tree, in the
// dependency trees and in what-uses-it listings.
//
// Keys: in the project tree the library node is keyed by its MyName under
// the group "component[]" or "reference[]", with the folders CodePath &
// " enum []" and CodePath & " type []"; in a dependency tree it is keyed by
// its CodePath under the kind folder "component[]" or "reference[]".
// A library reader keeps MyName and CodePath equal (the lower-case name), so
// the check boxes and an enumeration of a library find the same node.
#include <string>
#include <string_view>

class KeyTree;
class DepView;
class clsTypeLib;
struct TreeLook;

// ------------------------------------------------------------ project tree
// Each first makes sure of the library's node under its group (keyed by
// MyName, sorted; picture: a component's own picture when the image list
// holds one under its TypeLibID, "Library" for a reference), then adds its
// own part. Nothing that exists is changed, so running them again adds
// only what is missing.

// The library's classes as module nodes with their property, function and
// sub folders and items.
void Anzeigen_Function(clsTypeLib& lib, KeyTree& tree, const TreeLook& look);
// The folder "Enum..." (CodePath & " enum []") with the enumerations and
// their members. Adding the node of a component without a picture of its
// own, it gives it the picture "object".
void Anzeigen_Enum(clsTypeLib& lib, KeyTree& tree);
// The folder "Type..." (CodePath & " type []") with the types and their
// members.
void Anzeigen_Type(clsTypeLib& lib, KeyTree& tree);

// ---------------------------------------------------------- dependency trees

// The library's kind folder and node in a dependency tree; the node is
// expanded while some object is ticked in the project tree, collapsed
// otherwise. An existing node is left as it is.
void PlaceLibrary(clsTypeLib& lib, KeyTree& tree, DepView& view);

// The modules that reference the library and the procedures and modules
// that use it as a type, into view.BaumCalledBy; their module nodes are
// expanded when expand is true.
void Anzeigen_UsedBy(clsTypeLib& lib, DepView& view, bool expand);

// ------------------------------------------------------------------ others
// What the code view shows for a library (nothing coloured or marked): its
// project-file entry, a blank line, the path of its server file.
std::string LibraryCodeText(const clsTypeLib& lib);
// The picture that stands for the library on the call graph: a component's
// own picture when the image list holds one under its TypeLibID, else
// "control"; "Library" for a reference or any other kind.
std::string_view Get_Picture(const clsTypeLib& lib);
// The icon of the library's server file: 1 large, 2 small. Server files are
// Windows binaries whose icons are not read here, so the answer is always
// 0, as for a file that yields no icon (and for any other size).
long Get_Icon(const clsTypeLib& lib, int size);
