/*
 * Places a code object into a dependency tree and adds each missing level above it: the kind
 * folder or library, the module node, the member folder, then the object's own node.
 * Anzeigen_InBaum switches on the object's kind to one Place function. A variable first places the
 * type, enumeration or procedure that owns it, so that it hangs beneath that owner. A type or
 * enumeration that belongs to a library and has no module hangs under the library. Node keys come
 * from DepView::KeysOf, which caches them per module. Each step runs inside Trap with its class's
 * trace string, so a failure is reported and placing stops there.
 */
#include "views/trees/dep_place.h"

#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/text1252.h"
#include "model/clsControl.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "views/trees/library_nodes.h"
#include "views/trees/node_add.h"

using treekeys::Folder;

namespace {

// Text and picture of each member folder, in the order of the suffixes.
struct FolderLook {
  const char* text;
  const char* image;
};
// Indexed by the Folder value, so the rows must follow the order of treekeys' folders: a private
// row then a public row for each kind, and Controls last.
constexpr FolderLook kFolderLook[treekeys::kFolderCount] = {
    {"Private Type...", "type"},         {"Public Type...", "type"},
    {"Private Enum...", "enum"},         {"Public Enum...", "enum"},
    {"Private Variable...", "variable"}, {"Public Variable...", "variable"},
    {"Private Property...", "property"}, {"Public Property...", "property"},
    {"Private Function...", "procedure"}, {"Public Function...", "procedure"},
    {"Private Sub...", "procedure"},     {"Public Sub...", "procedure"},
    {"Controls...", "control"},
};

// A case-sensitive substring test, so the access and kind strings match only in the case in which
// they are stored.
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Adds a node when its key is missing and gives it its look (AddNewNode:
// a failed add is reported once and the look is not set).
template <class Look>
void AddMissing(KeyTree& tree, std::string_view trace, std::string_view parent, const std::string& key,
                std::string_view text, Look&& look) {
  // AddNewNode gives back the added node, or nothing when it failed. OnNode then applies the look,
  // which leaves a failed or existing node unstyled.
  OnNode(AddNewNode(tree, parent, key, text, trace), trace, look);
}

// Closed and open folder pictures. Sorting orders the modules under the folder by their text.
void KindFolderLook(TreeNode& n) {
  n.SetImage("OrdnerZu");
  n.SetExpandedImage("OrdnerAuf");
  n.SetSorted(true);
  n.SetBold(true);
  n.SetExpanded(true);
}

// Raises ObjectMissing for an object without a module. Every caller runs inside Trap, so the
// listing reports this and moves on.
clsModul& ModuleOf(const clsCodeObject& obj) {
  clsModul* m = obj.Modul();
  if (!m) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *m;
}

// The module: its kind folder (or its library) and its node; the picture
// of the module node is set every time.
void PlaceModule(clsModul& m, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsModulAnzeige: Anzeigen_InBaum";
  const DepModuleKeys* keys = nullptr;
  // Without the module's keys there is no parent to use, so nothing is placed.
  if (!Trap(trace, [&] { keys = &view.KeysOf(m); })) return;
  std::string parent;
  // A module of a library hangs under the library's node, which is placed first so that the parent
  // exists. Any other module goes under its kind folder at the root, whose text is the upper-cased
  // type, for example "form" gives "FORM".
  if (clsTypeLib* lib = m.myLibrary()) {
    PlaceLibrary(*lib, tree, view);
    parent = lib->CodePath();
  } else {
    parent = keys->kindFolder;
    AddMissing(tree, trace, {}, parent, UCase(m.ModulTyp), KindFolderLook);
  }
  TreeNode* n = tree.Find(m.CodePath());
  // Add raises when the parent is missing or the key is taken. The trap reports this, and OnNode
  // below then sees no node.
  if (!n) Trap(trace, [&] { n = tree.Add(parent, m.CodePath(), m.myNameOrg()); });
  OnNode(n, trace, [&](TreeNode& node) {
    const std::string image = m.GetImageKey();
    // The keys are compared as stored text. When they differ only in letter case, SetImage
    // resolves them to the same picture number and Assign sends no change.
    if (node.ImageKey() != image) node.SetImage(image);
  });
}

// The module node of an object, when it is not there yet.
void EnsureModule(clsModul& m, KeyTree& tree, DepView& view) {
  // Skipping PlaceModule when the node exists also means the module node's picture is refreshed
  // only when the module itself is placed.
  if (!tree.Exists(m.CodePath())) PlaceModule(m, tree, view);
}

// A member folder under parent, added when missing.
void AddFolder(KeyTree& tree, std::string_view parent, const std::string& key, Folder f, const DepView& view,
               std::string_view trace) {
  const FolderLook& look = kFolderLook[static_cast<int>(f)];
  // The colour follows IsPrivateFolder. Controls and every folder it does not class as private get
  // the public colour.
  const long color = treekeys::IsPrivateFolder(f) ? view.Look.ColPrivates : view.Look.ColPublics;
  AddMissing(tree, trace, parent, key, look.text, [&](TreeNode& n) {
    n.SetImage(look.image);
    n.SetForeColor(color);
    n.SetSorted(true);
    n.SetExpanded(true);
    n.SetBold(true);
  });
}

// The member folder of a module, under the module node.
const std::string& EnsureFolder(clsModul& m, Folder f, KeyTree& tree, DepView& view, std::string_view trace) {
  // The reference points into DepView's key cache. KeysOf empties that cache when gNameGeneration
  // changes, so callers use the key at once.
  const std::string& key = view.KeysOf(m).folders[static_cast<int>(f)];
  AddFolder(tree, m.CodePath(), key, f, view, trace);
  return key;
}

// The object's own node under parent, when missing: text (worked out only
// then), picture, grey when dead, expanded when asked.
template <class Text>
void AddOwnNode(clsCodeObject& obj, KeyTree& tree, std::string_view parent, Text&& text, std::string_view trace,
                bool expanded = false) {
  // The early return means text() is never evaluated for a node that exists, so ProcText's string
  // building is skipped for procedures already shown.
  if (tree.Exists(obj.CodePath())) return;
  AddMissing(tree, trace, parent, obj.CodePath(), text(), [&](TreeNode& n) {
    n.SetImage(obj.GetImageKey());
    // Any positive IsDeath value greys the node.
    if (obj.IsDeath() > 0) n.SetForeColor(kDeadGrey);
    if (expanded) n.SetExpanded(true);
  });
}

std::string NameOf(const clsCodeObject& o) { return o.myNameOrg(); }

// Access containing "public" picks a public folder, and anything else a private one. The kind is
// tested for sub, then function, then property. Any other kind raises InvalidCall, which
// PlaceProzedur's trap reports.
Folder ProcFolder(const clsProzedur& p) {
  const bool pub = Contains(p.Zugriff(), "public");
  const std::string& kind = p.ProzedurTyp();
  if (Contains(kind, "sub")) return pub ? Folder::Public_Sub : Folder::Private_Sub;
  if (Contains(kind, "function")) return pub ? Folder::Public_Function : Folder::Private_Function;
  if (Contains(kind, "property")) return pub ? Folder::Public_Property : Folder::Private_Property;
  Raise(vberr::InvalidCall, "Invalid procedure call or argument");
}

std::string ProcText(const clsProzedur& p) {
  const std::string& kind = p.ProzedurTyp();
  // For a property, the last three letters of the kind choose the suffix. "property get" gives
  // "Name [Get]", and an ending other than get, let or set gives "Name []". Every other kind gives
  // "Name()".
  if (kind.compare(0, 8, "property") == 0 && kind.size() >= 3) {
    const std::string_view last = std::string_view(kind).substr(kind.size() - 3);
    const char* word = last == "get" ? "Get" : last == "let" ? "Let" : last == "set" ? "Set" : "";
    return p.myNameOrg() + " [" + word + "]";
  }
  return p.myNameOrg() + "()";
}

void PlaceProzedur(clsProzedur& p, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsPozedur: Anzeigen_InBaum";
  Trap(trace, [&] {
    clsModul& m = ModuleOf(p);
    // The folder is chosen before anything is added, so a procedure of an unknown kind leaves no
    // module node behind.
    const Folder f = ProcFolder(p);
    EnsureModule(m, tree, view);
    const std::string& folder = EnsureFolder(m, f, tree, view, trace);
    AddOwnNode(p, tree, folder, [&] { return ProcText(p); }, trace);
  });
}

// A type or an enumeration: its folder under its module (or, for one of a
// library, under the library), then its node, expanded.
void PlaceTypeOrEnum(clsTypeBase& t, KeyTree& tree, DepView& view) {
  const bool isType = t.Kind() == ObjKind::Type;
  const std::string trace = std::string(t.ClassName()) + ": Anzeigen_InBaum";
  // Unlike procedures and variables, this needs an exact match with "public".
  const bool pub = t.Zugriff() == "public";
  const Folder f = isType ? (pub ? Folder::Public_Type : Folder::Private_Type)
                          : (pub ? Folder::Public_Enum : Folder::Private_Enum);
  Trap(trace, [&] {
    std::string folder;
    clsTypeLib* lib = t.myLibrary();
    // A library type or enumeration without a module gets its folder directly under the library
    // node, keyed by the library path plus the folder suffix.
    if (!t.Modul() && lib) {
      // An enumeration or a type of a library hangs under the library's
      // node.
      if (!tree.Exists(lib->CodePath())) PlaceLibrary(*lib, tree, view);
      folder = lib->CodePath() + treekeys::Suffix(f);
      AddFolder(tree, lib->CodePath(), folder, f, view, trace);
    } else {
      clsModul& m = ModuleOf(t);
      EnsureModule(m, tree, view);
      folder = EnsureFolder(m, f, tree, view, trace);
    }
    // Expanded, so that its elements or members placed beneath it show at once.
    AddOwnNode(t, tree, folder, [&] { return NameOf(t); }, trace, true);
  });
}

// True for the form's own variable: the object the project keeps as the
// form variable of that form (named and typed like it).
bool IsFormsOwnVariable(const clsVariable& v, const clsModul& m, const DepView& view) {
  // Only form modules qualify, and only with a project open. The match is by identity: the
  // project's form variable named after the module must be this very object.
  if (m.ModulTyp != "form" || !view.Projekt) return false;
  clsCollection<clsVariable>* vars = view.Projekt->FormVars();
  return vars->Contains(m.MyName()) && vars->Item(m.MyName()) == &v;
}

void PlaceVariable(clsVariable& v, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsVariable: Anzeigen_InBaum";
  clsModul* m = v.Modul();
  // Library variables without a module skip this step. For all other variables the module node is
  // ensured first. For a form's own variable that node is all that gets placed.
  if (m || !v.myLibrary()) {
    bool stop = false;
    Trap(trace, [&] {
      clsModul& mod = ModuleOf(v);
      EnsureModule(mod, tree, view);
      stop = IsFormsOwnVariable(v, mod, view);
    });
    if (stop) return;
  }
  std::string parent;
  bool owned = false;
  // Each owner runs in its own trap, so one failing does not skip the others. A later owner
  // overwrites parent, so a procedure wins over an enumeration, which wins over a type.
  Trap(trace, [&] {
    if (clsType* t = v.MyType()) {
      PlaceTypeOrEnum(*t, tree, view);
      parent = t->CodePath();
      owned = true;
    }
  });
  Trap(trace, [&] {
    if (clsEnum* e = v.MyEnum()) {
      PlaceTypeOrEnum(*e, tree, view);
      parent = e->CodePath();
      owned = true;
    }
  });
  Trap(trace, [&] {
    if (clsProzedur* p = v.Prozedur()) {
      PlaceProzedur(*p, tree, view);
      parent = p->CodePath();
      owned = true;
    }
  });
  // With no owner the variable goes into the member folder: "private" in its access picks the
  // private folder, and anything else the public one. If this fails, no node is added.
  if (!owned) {
    if (!Trap(trace, [&] {
          const Folder f = Contains(v.Zugriff(), "private") ? Folder::Private_Variable : Folder::Public_Variable;
          parent = EnsureFolder(ModuleOf(v), f, tree, view, trace);
        }))
      return;
  }
  AddOwnNode(v, tree, parent, [&] { return NameOf(v); }, trace);
}

void PlaceControl(clsControl& c, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsControl: Anzeigen_InBaum";
  Trap(trace, [&] {
    clsModul& m = ModuleOf(c);
    EnsureModule(m, tree, view);
    // Controls share one folder per module.
    const std::string& folder = EnsureFolder(m, Folder::Controls, tree, view, trace);
    AddOwnNode(c, tree, folder, [&] { return NameOf(c); }, trace);
  });
}

}  // namespace

// The cached keys are dropped whenever gNameGeneration has moved on since they were built, because
// renames change the key strings. try_emplace inserts an empty entry and fills it only the first
// time a module's address is seen, so each module's keys are built once per generation.
const DepModuleKeys& DepView::KeysOf(const clsModul& modul) {
  if (keysGeneration_ != gNameGeneration) {
    keys_.clear();
    keysGeneration_ = gNameGeneration;
  }
  auto [it, fresh] = keys_.try_emplace(&modul);
  if (fresh) {
    it->second.kindFolder = treekeys::GroupKey(modul.ModulTyp);
    it->second.folders = treekeys::FolderKeys(modul);
  }
  return it->second;
}

bool DepView::IsChecked(const clsCodeObject* obj) const {
  // With no collection or an empty one, nothing counts as ticked and no search is made.
  return Checked && Checked->Count() > 0 && Exist_In_CheckedObjects(obj, *Checked);
}

// Node raises ElementNotFound for a missing key, and that error is left to the caller's trap.
void ExpandNode(KeyTree& tree, const std::string& key) { tree.Node(key)->SetExpanded(true); }

void Anzeigen_InBaum(clsCodeObject& obj, KeyTree& tree, DepView& view) {
  // Any kind not listed here places nothing.
  switch (obj.Kind()) {
    case ObjKind::Modul: PlaceModule(static_cast<clsModul&>(obj), tree, view); break;
    case ObjKind::Prozedur: PlaceProzedur(static_cast<clsProzedur&>(obj), tree, view); break;
    case ObjKind::Variable: PlaceVariable(static_cast<clsVariable&>(obj), tree, view); break;
    case ObjKind::Type:
    case ObjKind::Enum: PlaceTypeOrEnum(static_cast<clsTypeBase&>(obj), tree, view); break;
    case ObjKind::Control: PlaceControl(static_cast<clsControl&>(obj), tree, view); break;
    case ObjKind::TypeLib: PlaceLibrary(static_cast<clsTypeLib&>(obj), tree, view); break;
  }
}
