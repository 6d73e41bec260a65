/*
 * Fills the project tree for the one module that clsModulAnzeige holds. MyModul must come first,
 * since it computes the folder keys every adder uses. Anzeigen places the module node, and
 * Anzeigen_Struktur then runs each folder adder just before its item adder. Items are added
 * relative to the folder key, and folders appear only for non-empty collections. The generic
 * AddItems traps each step of each object separately, so one failing object does not stop the
 * rest; procedures and types then get their variables or members through members.h. Anzeigen_Name
 * and Tote_Objekte_Markieren work on nodes that are already built.
 */
#include "views/trees/modul_anzeige.h"

#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/trees/members.h"
#include "views/trees/node_add.h"

using treekeys::Folder;

namespace {

// Gives every trace the class prefix, e.g. Trace("Anzeigen") yields "clsModulAnzeige: Anzeigen".
std::string Trace(const char* op) { return std::string("clsModulAnzeige: ") + op; }

// One folder: when the collection is not empty and the folder is missing,
// a bold, sorted node under the module with its picture and colour.
void AddFolder(KeyTree& tree, const clsModul& m, const std::string& key, long count, const char* text,
               const char* image, long colour, const std::string& trace) {
  // A zero or negative count adds no folder, so an empty kind leaves no empty folder node behind.
  if (count <= 0) return;
  // Folders hang directly under the node keyed by the module's CodePath.
  TreeNode* n = AddNewNode(tree, m.CodePath(), key, text, trace);
  // A folder that already existed comes back null, so its look is not set again.
  OnNode(n, trace, [&](TreeNode& node) {
    node.SetImage(image);
    node.SetSorted(true);
    node.SetBold(true);
    node.SetForeColor(colour);
  });
}

// The private and the public folder of one kind.
struct FolderPair {
  // Operation name used to build the trace, e.g. "Anzeigen_TypeGruppen".
  const char* op;
  Folder priv, pub;
  const char* privText;
  const char* pubText;
  const char* image;
};

constexpr FolderPair kTypeFolders{"Anzeigen_TypeGruppen", Folder::Private_Type, Folder::Public_Type,
                                  "Private Type...", "Public Type...", "type"};
constexpr FolderPair kEnumFolders{"Anzeigen_EnumGruppen", Folder::Private_Enum, Folder::Public_Enum,
                                  "Private Enum...", "Public Enum...", "enum"};
constexpr FolderPair kVariableFolders{"Anzeigen_VariablenGruppen", Folder::Private_Variable,
                                      Folder::Public_Variable, "Private Variable...", "Public Variable...",
                                      "variable"};
// Properties, functions and subs share the picture "procedure"; only their labels and folder keys
// tell them apart.
constexpr FolderPair kPropertyFolders{"Anzeigen_PropertyGruppen", Folder::Private_Property,
                                      Folder::Public_Property, "Private Property...", "Public Property...",
                                      "procedure"};
constexpr FolderPair kFunctionFolders{"Anzeigen_FunctionGruppen", Folder::Private_Function,
                                      Folder::Public_Function, "Private Function...", "Public Function...",
                                      "procedure"};
constexpr FolderPair kSubFolders{"Anzeigen_SubGruppen", Folder::Private_Sub, Folder::Public_Sub,
                                 "Private Sub...", "Public Sub...", "procedure"};

// One item per object of a collection under a folder, with the level
// below (below) of each new item; objects for which skip answers true stay
// out.
template <class T, class TextOf, class Below, class Skip>
void AddItems(KeyTree& tree, clsCollection<T>& objects, const std::string& folderKey, const std::string& trace,
              TextOf&& textOf, Below&& below, Skip&& skip) {
  // Each object gets three separate traps: a failing add skips the object, while a failing picture
  // still lets its lower level be built.
  objects.ForEach([&](T* o) {
    // Null entries and objects the skip predicate rejects add nothing.
    if (!o || skip(*o)) return;
    TreeNode* n = nullptr;
    Trap(trace, [&] { n = AddNewNode(tree, folderKey, o->CodePath(), textOf(*o), trace); });
    // Null means the key existed or the add failed; either way the picture and the lower level are
    // left alone, so an existing item is not revisited on a rebuild.
    if (!n) return;
    Trap(trace, [&] { n->SetImage(o->GetImageKey()); });
    Trap(trace, [&] { below(*o); });
  });
}

template <class T, class TextOf, class Below>
void AddItems(KeyTree& tree, clsCollection<T>& objects, const std::string& folderKey, const std::string& trace,
              TextOf&& textOf, Below&& below) {
  // This overload keeps every non-null object.
  AddItems(tree, objects, folderKey, trace, textOf, below, [](const T&) { return false; });
}

std::string NameOf(const clsCodeObject& o) { return o.myNameOrg(); }
std::string CallText(const clsCodeObject& o) { return o.myNameOrg() + "()"; }
std::string PropertyText(const clsProzedur& p) {
  // "property get" -> "Get".
  const std::string& kind = p.ProzedurTyp();
  // Keeps the last three characters of the kind and uppercases a lowercase first letter, e.g.
  // "property let" gives "Let" and the text "Value [Let]". A kind shorter than three characters is
  // used whole.
  std::string k = kind.size() >= 3 ? kind.substr(kind.size() - 3) : kind;
  if (!k.empty() && k[0] >= 'a' && k[0] <= 'z') k[0] = static_cast<char>(k[0] - 'a' + 'A');
  return p.myNameOrg() + " [" + k + "]";
}
// Serves as the lower level for items that have none, such as controls and module variables.
void Nothing(const clsCodeObject&) {}

}  // namespace

void clsModulAnzeige::MyModul(clsModul* modul) {
  // Keys are recomputed only for a non-null module. Passing null leaves the old keys in place
  // while every operation returns early on the null modul_.
  modul_ = modul;
  if (modul) keys_ = treekeys::FolderKeys(*modul);
}

// ---------------------------------------------------------------------------
// The module's node and structure

void clsModulAnzeige::Anzeigen(KeyTree& tree) {
  const std::string trace = Trace("Anzeigen");
  if (!modul_) return;
  clsModul& m = *modul_;
  TreeNode* n = nullptr;
  // A library class hangs under the node keyed by the library's MyName and is itself keyed by
  // CodePath. Any other module hangs under its kind's group key and is keyed by MyName.
  if (const clsCodeObject* lib = m.myLibraryObject())
    n = AddNewNode(tree, lib->MyName(), m.CodePath(), m.myNameOrg(), trace);
  else
    n = AddNewNode(tree, treekeys::GroupKey(m.ModulTyp), m.MyName(), m.myNameOrg(), trace);
  // The module's kind string serves directly as the picture key.
  OnNode(n, trace, [&](TreeNode& node) { node.SetImage(m.ModulTyp); });
}

void clsModulAnzeige::Anzeigen_Struktur(KeyTree& tree, const TreeLook& look) {
  if (!modul_) return;
  // Each folder adder precedes its item adder because items are added relative to their folder's
  // key. Within each adder, private comes before public.
  Anzeigen_ControlGruppen(tree, look);
  Anzeigen_Controls(tree);
  Anzeigen_TypeGruppen(tree, look);
  Anzeigen_Type(tree);
  Anzeigen_EnumGruppen(tree, look);
  Anzeigen_Enum(tree);
  Anzeigen_VariablenGruppen(tree, look);
  Anzeigen_Variablen(tree);
  Anzeigen_PropertyGruppen(tree, look);
  Anzeigen_Property(tree, look);
  Anzeigen_FunctionGruppen(tree, look);
  Anzeigen_Function(tree, look);
  Anzeigen_SubGruppen(tree, look);
  Anzeigen_Sub(tree, look);
}

// ---------------------------------------------------------------------------
// Folders

namespace {

template <class C>
void AddFolderPair(KeyTree& tree, clsModul& m, const clsModulAnzeige& a, const FolderPair& f, C* priv, C* pub,
                   const TreeLook& look) {
  const std::string trace = Trace(f.op);
  // Private folders take ColPrivates and public ones ColPublics; with the default look these are
  // 16744448 and 255.
  AddFolder(tree, m, a.Key(f.priv), priv->Count(), f.privText, f.image, look.ColPrivates, trace);
  AddFolder(tree, m, a.Key(f.pub), pub->Count(), f.pubText, f.image, look.ColPublics, trace);
}

}  // namespace

void clsModulAnzeige::Anzeigen_ControlGruppen(KeyTree& tree, const TreeLook& look) {
  if (!modul_) return;
  // Controls have a single folder, drawn in the public colour.
  AddFolder(tree, *modul_, Key_Controls(), modul_->MyControls()->Count(), "Controls...", "control",
            look.ColPublics, Trace("Anzeigen_ControlGruppen"));
}

void clsModulAnzeige::Anzeigen_TypeGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_) AddFolderPair(tree, *modul_, *this, kTypeFolders, modul_->Private_Type(), modul_->Public_Type(), look);
}

void clsModulAnzeige::Anzeigen_EnumGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_) AddFolderPair(tree, *modul_, *this, kEnumFolders, modul_->Private_Enum(), modul_->Public_Enum(), look);
}

void clsModulAnzeige::Anzeigen_VariablenGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_)
    AddFolderPair(tree, *modul_, *this, kVariableFolders, modul_->Private_Variablen(), modul_->Public_Variablen(),
                  look);
}

void clsModulAnzeige::Anzeigen_PropertyGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_)
    AddFolderPair(tree, *modul_, *this, kPropertyFolders, modul_->Private_Property(), modul_->Public_Property(),
                  look);
}

void clsModulAnzeige::Anzeigen_FunctionGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_)
    AddFolderPair(tree, *modul_, *this, kFunctionFolders, modul_->Private_Function(), modul_->Public_Function(),
                  look);
}

void clsModulAnzeige::Anzeigen_SubGruppen(KeyTree& tree, const TreeLook& look) {
  if (modul_) AddFolderPair(tree, *modul_, *this, kSubFolders, modul_->Private_Sub(), modul_->Public_Sub(), look);
}

// ---------------------------------------------------------------------------
// Items

void clsModulAnzeige::Anzeigen_Controls(KeyTree& tree) {
  if (!modul_) return;
  // Controls are shown by name and get no lower level.
  AddItems(tree, *modul_->MyControls(), Key_Controls(), Trace("Anzeigen_Controls"), NameOf, Nothing);
}

namespace {

// The private and public types or enumerations, each with its members.
template <class T>
void AddTypes(KeyTree& tree, const char* op, clsCollection<T>& priv, const std::string& privKey,
              clsCollection<T>& pub, const std::string& pubKey) {
  const std::string trace = Trace(op);
  // Each type or enumeration gets its elements underneath through Anzeigen_Elemente, all with the
  // picture "variable".
  auto below = [&](T& t) { Anzeigen_Elemente(t, tree); };
  AddItems(tree, priv, privKey, trace, NameOf, below);
  AddItems(tree, pub, pubKey, trace, NameOf, below);
}

}  // namespace

void clsModulAnzeige::Anzeigen_Type(KeyTree& tree) {
  if (modul_)
    AddTypes(tree, "Anzeigen_Type", *modul_->Private_Type(), Key_Private_Type(), *modul_->Public_Type(),
             Key_Public_Type());
}

void clsModulAnzeige::Anzeigen_Enum(KeyTree& tree) {
  if (modul_)
    AddTypes(tree, "Anzeigen_Enum", *modul_->Private_Enum(), Key_Private_Enum(), *modul_->Public_Enum(),
             Key_Public_Enum());
}

void clsModulAnzeige::Anzeigen_Variablen(KeyTree& tree) {
  if (!modul_) return;
  const std::string trace = Trace("Anzeigen_Variablen");
  // The implicit Me of a form, class module or user control stays out.
  const bool dropMe = modul_->ModulTyp != "module";
  AddItems(tree, *modul_->Private_Variablen(), Key_Private_Variable(), trace, NameOf, Nothing,
           [&](const clsVariable& v) { return dropMe && v.MyName() == "me"; });
  // Public variables are not filtered for Me.
  AddItems(tree, *modul_->Public_Variablen(), Key_Public_Variable(), trace, NameOf, Nothing);
}

namespace {

// The private and public procedures of one kind, each with its variables.
template <class TextOf>
void AddProcedures(KeyTree& tree, const TreeLook& look, const char* op, clsCollection<clsProzedur>& priv,
                   const std::string& privKey, clsCollection<clsProzedur>& pub, const std::string& pubKey,
                   TextOf&& textOf) {
  const std::string trace = Trace(op);
  // Procedure variables appear only when look.ProcVarsInTreeView is set; the members.h function
  // checks this itself.
  auto below = [&](clsProzedur& p) { Anzeigen_Variablen(p, tree, look); };
  AddItems(tree, priv, privKey, trace, textOf, below);
  AddItems(tree, pub, pubKey, trace, textOf, below);
}

}  // namespace

void clsModulAnzeige::Anzeigen_Property(KeyTree& tree, const TreeLook& look) {
  if (!modul_) return;
  // Property items show their accessor, e.g. "Value [Get]", so the parts of one property differ in
  // text. Their keys still come from CodePath.
  AddProcedures(tree, look, "Anzeigen_Property", *modul_->Private_Property(), Key_Private_Property(),
                *modul_->Public_Property(), Key_Public_Property(), PropertyText);
}

void clsModulAnzeige::Anzeigen_Function(KeyTree& tree, const TreeLook& look) {
  if (!modul_) return;
  // Functions and subs show their name followed by "()", e.g. "Init()".
  AddProcedures(tree, look, "Anzeigen_Function", *modul_->Private_Function(), Key_Private_Function(),
                *modul_->Public_Function(), Key_Public_Function(), CallText);
}

void clsModulAnzeige::Anzeigen_Sub(KeyTree& tree, const TreeLook& look) {
  if (!modul_) return;
  AddProcedures(tree, look, "Anzeigen_Sub", *modul_->Private_Sub(), Key_Private_Sub(), *modul_->Public_Sub(),
                Key_Public_Sub(), CallText);
}

// ---------------------------------------------------------------------------
// Anzeigen_Name

void clsModulAnzeige::Anzeigen_Name(KeyTree& tree) {
  if (!modul_) return;
  const std::string trace = Trace("Anzeigen_Name");
  clsModul& m = *modul_;
  // The root is keyed like the group of the module's kind but added at top level, with the kind
  // string as its text.
  const std::string root = treekeys::GroupKey(m.ModulTyp);
  // A root that already exists comes back null, so its look is set only when it is first created.
  TreeNode* r = AddNewNode(tree, "", root, m.ModulTyp, trace);
  OnNode(r, trace, [](TreeNode& node) {
    node.SetImageNumber(1);
    node.SetExpanded(true);
    node.SetSorted(true);
    node.SetBold(true);
  });
  // An existing module node is kept and emptied rather than added again, so its position, text and
  // picture survive.
  if (TreeNode* node = tree.Find(m.CodePath())) {
    // The node stays with its text and picture; its structure goes.
    const long n = node->Children();
    for (long i = 0; i < n; ++i)
      Trap(trace, [&] { tree.Remove(node->Child()); });
    return;
  }
  // A new module node goes under the root and is keyed by CodePath, unlike Anzeigen, which keys by
  // MyName.
  TreeNode* n = AddNewNode(tree, root, m.CodePath(), m.myNameOrg(), trace);
  OnNode(n, trace, [&](TreeNode& node) { node.SetImage(m.ModulTyp); });
}

// ---------------------------------------------------------------------------
// Dead marks

void clsModulAnzeige::Tote_Objekte_Markieren(KeyTree& tree) {
  if (!modul_) return;
  const std::string trace = Trace("Tote_Objekte_Markieren");
  clsModul& m = *modul_;
  // A node that is not in the tree is reported once; the pass goes on.
  auto repaint = [&](clsCodeObject* o) {
    if (!o) return;
    TreeNode* node = nullptr;
    Trap(trace, [&] { node = tree.Node(o->CodePath()); });
    OnNode(node, trace, [&](TreeNode& n) { n.SetImage(o->GetImageKey()); });
    // Any positive IsDeath paints kDeadGrey (150 in each channel); zero or below sets 0, which is
    // black.
    OnNode(node, trace, [&](TreeNode& n) { n.SetForeColor(o->IsDeath() > 0 ? kDeadGrey : 0); });
  };
  // All procedures come from MyProcs in one pass, whatever their kind.
  for (clsProzedur* p : m.MyProcs()->Values()) repaint(p);
  // Me is skipped by the same rule as in Anzeigen_Variablen, since it never got a node.
  const bool dropMe = m.ModulTyp != "module";
  for (clsVariable* v : m.MyVars()->Values())
    if (v && !(dropMe && v->MyName() == "me")) repaint(v);
  for (clsType* t : m.myTypes()->Values()) {
    if (!t) continue;
    // Members are repainted through the type's own MyVars, keyed by their CodePath as
    // Anzeigen_Elemente added them.
    for (clsVariable* v : t->MyVars()->Values()) repaint(v);
    repaint(t);
  }
  for (clsEnum* e : m.myEnums()->Values()) {
    if (!e) continue;
    // Enumeration members are repainted the same way as type elements.
    for (clsVariable* v : e->MyVars()->Values()) repaint(v);
    repaint(e);
  }
}
