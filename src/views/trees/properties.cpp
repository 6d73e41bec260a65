/*
 * Works out the rows of the properties grid for a selected code object or for the project. Each
 * object kind has a constant table of Row entries: a label text number, a function that computes
 * the value and an optional test that decides whether the row appears. Anzeigen_Eigenschaften
 * picks the table by ObjKind, and WriteRows clears the grid and writes that table's rows in order.
 * Every grid call, value and test runs inside Quiet, so a failure drops only that one step: a
 * failing test hides its row, and a failing value leaves its cell empty.
 */
#include "views/trees/properties.h"


#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {

// Language texts of the labels.
constexpr long kName = 0;  // the literal "Name"
// Text numbers passed to clsText::TextNr; kName is never looked up, because WriteRows writes the
// literal "Name" for it.
constexpr long kCodeLines = 56;
constexpr long kAccess = 77;
constexpr long kKind = 78;
constexpr long kBelongsTo = 79;
constexpr long kDataType = 80;
constexpr long kLocalAccess = 81;  // the value shown as a local's access

// Raises the object-missing error when the object has no module; inside WriteRows, Quiet catches
// it and the "belongs to" cell stays empty.
clsModul& ModuleOf(const clsCodeObject& obj) {
  clsModul* m = obj.Modul();
  if (!m) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *m;
}

// The module's kind, a space and its name in original case, e.g. kind "module" and name modMain
// give "module modMain".
std::string ModuleText(const clsModul& m) { return m.ModulTyp + " " + m.myNameOrg(); }

// Unchecked downcasts: each is used only in the table that the switch in Anzeigen_Eigenschaften
// picks for the matching ObjKind.
const clsProzedur& Proc(const clsCodeObject& o) { return static_cast<const clsProzedur&>(o); }
const clsVariable& Var(const clsCodeObject& o) { return static_cast<const clsVariable&>(o); }
const clsModul& Mod(const clsCodeObject& o) { return static_cast<const clsModul&>(o); }

// One row: its label and how its value is worked out; `when`, where set,
// decides whether the row is written at all.
struct Row {
  long label;
  std::string (*value)(const clsCodeObject&, const clsText&);
  // Null means the row is always written.
  bool (*when)(const clsCodeObject&) = nullptr;
};

std::string NameOrg(const clsCodeObject& o, const clsText&) { return o.myNameOrg(); }
std::string Access(const clsCodeObject& o, const clsText&) { return o.Zugriff(); }
std::string DataType(const clsCodeObject& o, const clsText&) { return o.DatenTyp(); }
std::string OwnModule(const clsCodeObject& o, const clsText&) { return ModuleText(ModuleOf(o)); }

const Row kProzedurRows[] = {
    {kName, NameOrg},
    {kAccess, Access},
    {kKind, [](const clsCodeObject& o, const clsText&) { return Proc(o).ProzedurTyp(); }},
    {kBelongsTo, OwnModule},
    {kDataType, DataType,
     [](const clsCodeObject& o) {
       // Only functions and property gets carry a return type, so every other procedure kind gets
       // no data type row.
       const std::string& t = Proc(o).ProzedurTyp();
       return t == "function" || t == "property get";
     }},
};

const Row kVariableRows[] = {
    {kName, NameOrg},
    {kAccess,
     [](const clsCodeObject& o, const clsText& texts) {
       // A local's Zugriff is "procedure"; the grid shows language text kLocalAccess for it
       // instead.
       return o.Zugriff() == "procedure" ? texts.TextNr(kLocalAccess) : o.Zugriff();
     }},
    {kDataType, DataType},
    {kBelongsTo,
     [](const clsCodeObject& o, const clsText&) -> std::string {
       // The nearest owner wins, tried in the order procedure, Type, Enum, module: a variable that
       // has both a procedure and a module shows the procedure's kind, name and "()".
       const clsVariable& v = Var(o);
       if (const clsProzedur* p = v.Prozedur()) return p->ProzedurTyp() + " " + p->myNameOrg() + "()";
       if (const clsType* t = v.MyType()) return "Type " + t->myNameOrg();
       if (const clsEnum* e = v.MyEnum()) return "Enum " + e->myNameOrg();
       if (const clsModul* m = v.Modul()) return ModuleText(*m);
       // No owner at all gives an empty value; the row is still written.
       return {};
     }},
};

// Types and enumerations alike.
const Row kTypeRows[] = {{kName, NameOrg}, {kAccess, Access}, {kBelongsTo, OwnModule}};

const Row kModulRows[] = {
    {kName, NameOrg},
    {kKind, [](const clsCodeObject& o, const clsText&) { return Mod(o).ModulTyp; }},
    {kCodeLines, [](const clsCodeObject& o, const clsText&) { return std::to_string(Mod(o).AnzLineCode); }},
};

template <std::size_t N>
void WriteRows(const Row (&rows)[N], const clsCodeObject& obj, PropertyGrid& grid, const clsText& texts) {
  // Clearing first means rows of the object selected before never remain.
  Quiet([&] { grid.Clear(); });
  for (const Row& row : rows) {
    bool wanted = true;
    if (row.when && !Quiet([&] { wanted = row.when(obj); })) wanted = false;
    if (!wanted) continue;
    std::string label = "Name";
    // A failing text lookup keeps the fallback "Name" as the label.
    if (row.label != kName) Quiet([&] { label = texts.TextNr(row.label); });
    std::string value;
    // On failure the row is still added, with an empty value.
    if (!Quiet([&] { value = row.value(obj, texts); })) value.clear();
    Quiet([&] { grid.AddRow(label, value); });
  }
}

}  // namespace

void Anzeigen_Eigenschaften(clsCodeObject& obj, PropertyGrid& grid, const clsText& texts) {
  switch (obj.Kind()) {
    case ObjKind::Prozedur:
      WriteRows(kProzedurRows, obj, grid, texts);
      break;
    case ObjKind::Variable:
      WriteRows(kVariableRows, obj, grid, texts);
      break;
    case ObjKind::Type:
    case ObjKind::Enum:
      WriteRows(kTypeRows, obj, grid, texts);
      break;
    case ObjKind::Modul:
      // Lets the window system handle pending events once before the module's rows are written.
      Quiet([] { outside::Current().windows->ProcessEvents(); });
      WriteRows(kModulRows, obj, grid, texts);
      break;
    case ObjKind::Control:
      Quiet([&] { grid.Clear(); });
      break;
    case ObjKind::TypeLib:
      // Nothing is cleared, so the grid keeps whatever was written last.
      break;
  }
}

void Anzeigen_Eigenschaften(const clsProjekt& projekt, PropertyGrid& grid) {
  Quiet([&] { grid.Clear(); });
  Quiet([&] { grid.AddRow("Name", projekt.MyName); });
}
