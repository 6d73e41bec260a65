/*
 * Builds the whole project tree and sets its check marks. ProjektStruktur_Anzeigen prepares the
 * progress bar, adds the top-level groups, then fills them kind by kind. Library kinds go through
 * the library node builders; module kinds go through one clsModulAnzeige reused for every module.
 * kGroups links each group key to a kind number from 1 to 6, which MemberCount, ModulesOf and
 * LibrariesOf dispatch on. Progress advances through the file-local gRunningBuild pointer, which
 * is set only while a build runs.
 */
#include "views/trees/project_tree.h"

#include <array>
#include <string>

#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "core/stopwatch.h"
#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "views/trees/library_nodes.h"
#include "views/trees/node_add.h"
#include "views/trees/treekeys.h"

namespace {

// The six groups in the order of the build and of the check kinds 1..6.
struct Group {
  // Kind number matched by the switches below. The table's order is the build order, not the kind
  // order.
  int kind;            // check kind
  const char* key;
  const char* text;
  // True for the two library groups, component and reference.
  bool library;
};
constexpr std::array<Group, 6> kGroups = {{
    {5, "component[]", "COMPONENT", true},
    {6, "reference[]", "REFERENCE", true},
    {1, "form[]", "FORM", false},
    {2, "module[]", "MODULE", false},
    {3, "class[]", "CLASS", false},
    {4, "usercontrol[]", "USERCONTROL", false},
}};

// The project's members of a kind (1 to 6).
long MemberCount(clsProjekt& p, int kind) {
  // Kinds 1 to 4 count modules and 5 and 6 count libraries. Any other kind counts as empty, so its
  // group is never added.
  switch (kind) {
    case 1: return p.Formulare()->Count();
    case 2: return p.Modules()->Count();
    case 3: return p.Klassenmodule()->Count();
    case 4: return p.UserControls()->Count();
    case 5: return p.myProjectObjects()->Count();
    case 6: return p.myProjectReferences()->Count();
    default: return 0;
  }
}

clsCollection<clsModul>* ModulesOf(clsProjekt& p, int kind) {
  switch (kind) {
    case 1: return p.Formulare();
    case 2: return p.Modules();
    case 3: return p.Klassenmodule();
    case 4: return p.UserControls();
    // Library and unknown kinds give null; callers choose between this and LibrariesOf by kind.
    default: return nullptr;
  }
}

clsCollection<clsCodeObject>* LibrariesOf(clsProjekt& p, int kind) {
  if (kind == 5) return p.myProjectObjects();
  if (kind == 6) return p.myProjectReferences();
  return nullptr;
}

// The progress of one build: one step per module while below the maximum.
struct BuildProgress {
  long max = 0;
  long value = 0;
  void Step() {
    // Steps past max are dropped, e.g. with max 3 the value stops at 3.
    if (value >= max) return;
    // Pre-increment, so the first Step shows 1.
    outside::Current().progress->SetValue(++value);
  }
};
// Saved and restored by ProjektStruktur_Anzeigen, so a nested build hands the pointer back to the
// outer build's progress when it ends.
BuildProgress* gRunningBuild = nullptr;  // the build in progress, if any

void ModuleKind(clsProjekt& p, KeyTree& tree, const TreeLook& look, int kind, const char* op, const char* label) {
  const std::string trace = std::string("clsProjekt: ") + op;
  // Yielding around the label change lets the progress text repaint before the loop starts.
  outside::YieldNow();
  Trap(trace, [&] { outside::Current().progress->SetText(label); });
  outside::YieldNow();
  clsModulAnzeige anzeige;
  // ModuleKind is called only with kinds 1 to 4, so ModulesOf does not return null here.
  for (clsModul* m : ModulesOf(p, kind)->Values()) {
    if (!m) continue;
    Trap(trace, [&] { anzeige.MyModul(m); });
    // Anzeigen must precede Anzeigen_Struktur, since the folders are added under the module node.
    anzeige.Anzeigen(tree);
    anzeige.Anzeigen_Struktur(tree, look);
    // Progress counts modules only; library kinds never step it.
    if (gRunningBuild) gRunningBuild->Step();
  }
}

void LibraryKind(clsProjekt& p, KeyTree& tree, const TreeLook& look, int kind, const char* op, const char* label) {
  const std::string trace = std::string("clsProjekt: ") + op;
  outside::YieldNow();
  Trap(trace, [&] { outside::Current().progress->SetText(label); });
  outside::YieldNow();
  // No library is read yet, so these collections stay empty but for
  // libraries made by hand.
  for (clsCodeObject* o : LibrariesOf(p, kind)->Values()) {
    // Only type-library objects are displayed; other objects in these collections are passed over.
    if (!o || o->Kind() != ObjKind::TypeLib) continue;
    auto& lib = static_cast<clsTypeLib&>(*o);
    Anzeigen_Function(lib, tree, look);
    Anzeigen_Enum(lib, tree);
    Anzeigen_Type(lib, tree);
  }
}

}  // namespace

int GroupKind(std::string_view groupKey) {
  for (const Group& g : kGroups)
    if (groupKey == g.key) return g.kind;
  return 0;
}

void Anzeigen_Gruppen(clsProjekt& p, KeyTree& tree) {
  const char* trace = "clsProjekt: Anzeigen_Gruppen";
  for (const Group& g : kGroups) {
    // Only kinds with at least one member get a group node.
    if (MemberCount(p, g.kind) < 1) continue;
    // Groups sit at top level under the empty relative key; a rebuild leaves existing groups
    // unchanged.
    TreeNode* n = AddNewNode(tree, "", g.key, g.text, trace);
    OnNode(n, trace, [](TreeNode& node) {
      node.SetSorted(true);
      node.SetBold(true);
      node.SetImage("OrdnerZu");
      // The closed and open folder pictures swap as the group expands.
      node.SetExpandedImage("OrdnerAuf");
    });
  }
}

void Anzeigen_Objekte(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  LibraryKind(p, tree, look, 5, "Anzeigen_Objekte", "Components...");
}
void Anzeigen_Referenzen(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  LibraryKind(p, tree, look, 6, "Anzeigen_Referenzen", "References...");
}

void Anzeigen_Formulare(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  ModuleKind(p, tree, look, 1, "Anzeigen_Formulare", "Forms...");
}
void Anzeigen_Module(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  ModuleKind(p, tree, look, 2, "Anzeigen_Module", "Modules...");
}
void Anzeigen_Klassenmodule(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  ModuleKind(p, tree, look, 3, "Anzeigen_Klassenmodule", "Classes...");
}
void Anzeigen_UserControls(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  ModuleKind(p, tree, look, 4, "Anzeigen_UserControls", "User Controls...");
}

void ProjektStruktur_Anzeigen(clsProjekt& p, KeyTree& tree, const TreeLook& look) {
  const char* trace = "clsProjekt: ProjektStruktur_Anzeigen";
  outside::Progress& bar = *outside::Current().progress;
  Trap(trace, [&] { bar.SetValue(0); });
  Trap(trace, [&] { bar.PlaceAnimation(720, 720); });
  Trap(trace, [&] { bar.PlayAnimation(); });
  Trap(trace, [&] { bar.SetCaption(p.FullPath); });
  Trap(trace, [&] { bar.SetText(""); });
  Trap(trace, [&] { bar.SetInfo(gText.TextNr(21)); });
  long total = 0;
  Trap(trace, [&] {
    total = p.Modules()->Count() + p.Klassenmodule()->Count() + p.Formulare()->Count() + p.UserControls()->Count();
  });
  // A project without modules sets the maximum to 1 and returns before any group is added, even
  // when it has components or references.
  if (total == 0) {
    Trap(trace, [&] { bar.SetMax(1); });
    return;
  }
  // The maximum is the module total, e.g. 2 forms and 3 modules give 5 steps.
  BuildProgress progress{total, 0};
  Trap(trace, [&] {
    bar.SetMax(total);
    bar.SetValue(0);
  });
  outside::YieldNow();
  clsQueryTimer timer;
  timer.Start();
  // Keeps any outer build so the pointer can be restored once this build finishes.
  BuildProgress* const outer = gRunningBuild;
  gRunningBuild = &progress;
  tree.BeginUpdate();
  // Groups must come first because every library and module node is added under a group key;
  // BeginUpdate and EndUpdate bracket the whole fill.
  Anzeigen_Gruppen(p, tree);
  Anzeigen_Objekte(p, tree, look);
  Anzeigen_Referenzen(p, tree, look);
  Anzeigen_Formulare(p, tree, look);
  Anzeigen_Module(p, tree, look);
  Anzeigen_Klassenmodule(p, tree, look);
  Anzeigen_UserControls(p, tree, look);
  tree.EndUpdate();
  gRunningBuild = outer;
  outside::YieldNow();
  timer.Halt();
  // The elapsed time is stored on the project as text.
  Trap(trace, [&] { p.TimeForTree = timer.Get_TotalStr(); });
}

// ---------------------------------------------------------------------------
// Check marks

void Check_All_Modules(clsProjekt& p, KeyTree& tree, bool checked) {
  const char* trace = "clsProjekt: Check_All_Modules";
  // In the order form, module, class, user control, component, reference.
  for (int kind = 1; kind <= 6; ++kind) {
    const char* key = nullptr;
    // A linear scan of kGroups maps the kind to its key; each kind appears there once.
    for (const Group& g : kGroups)
      if (g.kind == kind) key = g.key;
    TreeNode* group = tree.Find(key);
    // A kind whose group was never built is skipped together with its members.
    if (!group) continue;
    Trap(trace, [&] { group->SetChecked(checked); });
    Check_ModulTyp(p, tree, kind, checked);
  }
}

void Check_ModulTyp(clsProjekt& p, KeyTree& tree, int kind, bool checked) {
  const char* trace = "clsProjekt: Check_ModulTyp";
  // Module kinds are handled completely here; a missing module node raises inside the trap and is
  // reported for that module alone.
  if (clsCollection<clsModul>* modules = ModulesOf(p, kind)) {
    modules->ForEach([&](clsModul* m) {
      if (m) Trap(trace, [&] { tree.Node(m->CodePath())->SetChecked(checked); });
    });
    return;
  }
  clsCollection<clsCodeObject>* libraries = LibrariesOf(p, kind);
  if (!libraries) return;
  for (clsCodeObject* o : libraries->Values()) {
    if (!o || o->Kind() != ObjKind::TypeLib) continue;
    auto* lib = static_cast<clsTypeLib*>(o);
    // A library without a node is skipped along with its classes, types and enumerations.
    if (!tree.Exists(lib->CodePath())) continue;
    auto check = [&](const std::string& key) { Trap(trace, [&] { tree.Node(key)->SetChecked(checked); }); };
    check(lib->CodePath());
    for (clsModul* m : lib->myCoClasses()->Values())
      if (m) check(m->CodePath());
    for (clsType* t : lib->myTypes()->Values())
      if (t) check(t->CodePath());
    // The library's type and enumeration folder keys are derived from its CodePath by treekeys.
    check(treekeys::LibraryTypeFolderKey(lib->CodePath()));
    for (clsEnum* e : lib->myEnums()->Values())
      if (e) check(e->CodePath());
    check(treekeys::LibraryEnumFolderKey(lib->CodePath()));
  }
}
