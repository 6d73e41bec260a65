#pragma once
// Library nodes: how a type library (a component or a reference of the
// project, clsTypeLib) shows itself in the project tree, in the
// dependency trees and in what-uses-it listings.
//
// Keys: in the project tree the library node is keyed by its MyName under
// the group "component[]" or "reference[]", with the folders CodePath &
// " enum []" and CodePath & " type []"; in a dependency tree it is keyed by
// its CodePath under the kind folder "component[]" or "reference[]".
// Libraries keep MyName and CodePath equal (both the lower-case name), so
// the check boxes and an enumeration of a library find the same node.
class KeyTree;
class DepView;
class clsTypeLib;

// The library's kind folder and node in a dependency tree; the node is
// expanded while some object is ticked in the project tree, collapsed
// otherwise. An existing node is left as it is.
void PlaceLibrary(clsTypeLib& lib, KeyTree& tree, DepView& view);

// The modules that reference the library and the procedures and modules
// that use it as a type, into view.BaumCalledBy; their module nodes are
// expanded when expand is true.
void Anzeigen_UsedBy(clsTypeLib& lib, DepView& view, bool expand);
