#pragma once
// clsModulAnzeige: the display side of one module. It holds the module (a
// shared reference; it owns nothing) and the module's 13 folder keys, and
// carries the module's display operations. Created wherever a module is to
// be displayed, given its module through MyModul, asked for operations and
// dropped; the project-tree build reuses one per module kind.
//
// The operations here fill the project tree: the module's node under its
// kind's group, its folders (controls, types, enumerations, variables,
// properties, functions, subs; private before public) and their items,
// and the dead marks of its objects. They take the tree they work on and
// the look of the settings (TreeLook) as arguments, add a node only after
// a test of its key (building again changes nothing) and trap their own
// failures ("clsModulAnzeige: <operation>"), going on with the next
// object.
//
// The display operations of other views (dependency trees, listings,
// properties, code view) are members of this class in their own sources.
#include <array>
#include <string>

#include "views/trees/keytree.h"
#include "views/trees/treekeys.h"

class clsModul;

// What the settings decide about the project tree, read by the caller when
// a build starts: procedure variables shown ("ProcVarsInTreeView"), and
// the folder colours "Col Publics" and "Col Privates" (VB6 longs).
struct TreeLook {
  bool ProcVarsInTreeView = true;
  long ColPublics = 255;
  long ColPrivates = 16744448;
};

// The dead mark's text colour, RGB(150, 150, 150).
inline constexpr long kDeadGrey = 150 + 150 * 256 + 150 * 65536;

class clsModulAnzeige {
 public:
  // Keeps the module and computes its 13 folder keys.
  void MyModul(clsModul* modul);
  clsModul* MyModul() const { return modul_; }

  // The folder keys (empty until a module is set), in suffix order.
  const std::string& Key(treekeys::Folder folder) const { return keys_[static_cast<int>(folder)]; }
  const std::string& Key_Private_Type() const { return Key(treekeys::Folder::Private_Type); }
  const std::string& Key_Public_Type() const { return Key(treekeys::Folder::Public_Type); }
  const std::string& Key_Private_Enum() const { return Key(treekeys::Folder::Private_Enum); }
  const std::string& Key_Public_Enum() const { return Key(treekeys::Folder::Public_Enum); }
  const std::string& Key_Private_Variable() const { return Key(treekeys::Folder::Private_Variable); }
  const std::string& Key_Public_Variable() const { return Key(treekeys::Folder::Public_Variable); }
  const std::string& Key_Private_Property() const { return Key(treekeys::Folder::Private_Property); }
  const std::string& Key_Public_Property() const { return Key(treekeys::Folder::Public_Property); }
  const std::string& Key_Private_Function() const { return Key(treekeys::Folder::Private_Function); }
  const std::string& Key_Public_Function() const { return Key(treekeys::Folder::Public_Function); }
  const std::string& Key_Private_Sub() const { return Key(treekeys::Folder::Private_Sub); }
  const std::string& Key_Public_Sub() const { return Key(treekeys::Folder::Public_Sub); }
  const std::string& Key_Controls() const { return Key(treekeys::Folder::Controls); }

  // ------------------------------------------------------ project tree --
  // The module's node under its group ("form[]", ...), keyed by its
  // MyName, text myNameOrg, picture its kind; a class of a library under
  // the library's node, keyed by its CodePath.
  void Anzeigen(KeyTree& tree);
  // The module's folders and items in their fixed order.
  void Anzeigen_Struktur(KeyTree& tree, const TreeLook& look);
  void Anzeigen_NotComp() {}

  // The folder adders: a folder for each non-empty collection, bold,
  // sorted, with its picture and colour.
  void Anzeigen_ControlGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_TypeGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_EnumGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_VariablenGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_PropertyGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_FunctionGruppen(KeyTree& tree, const TreeLook& look);
  void Anzeigen_SubGruppen(KeyTree& tree, const TreeLook& look);
  // The item adders: one node per object under its folder, keyed by its
  // CodePath, with the level below (procedure variables, members).
  void Anzeigen_Controls(KeyTree& tree);
  void Anzeigen_Type(KeyTree& tree);
  void Anzeigen_Enum(KeyTree& tree);
  void Anzeigen_Variablen(KeyTree& tree);
  void Anzeigen_Property(KeyTree& tree, const TreeLook& look);
  void Anzeigen_Function(KeyTree& tree, const TreeLook& look);
  void Anzeigen_Sub(KeyTree& tree, const TreeLook& look);

  // The module's node under a root node of its kind (keyed like the
  // groups, "form[]"), or, when the node is there, the node emptied of its
  // whole structure.
  void Anzeigen_Name(KeyTree& tree);

  // Repaints the nodes of the module's procedures, variables, types and
  // enumerations with their members by their dead marks: the object's own
  // picture, grey text when IsDeath > 0, else black.
  void Tote_Objekte_Markieren(KeyTree& tree);

 private:
  clsModul* modul_ = nullptr;
  std::array<std::string, treekeys::kFolderCount> keys_;
};
