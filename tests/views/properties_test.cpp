// The properties grid: the rows of every kind of object.
#include <functional>
#include <string>
#include <vector>

#include "views/trees/properties.h"
#include "views/views_testing.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// T(n) returns label n from the English texts, so expected rows follow the label texts rather than
// spelling out their wording.
class PropertiesTest : public ModelTest {
 protected:
  const clsText& t = EnglishTexts();
  std::string T(long n) const { return t.TextNr(n); }
};

TEST_F(PropertiesTest, RowsOfEveryKindOfObject) {
  clsModul* main = Module("Main");
  // A module's code line count is shown under label 56 even when it is 0.
  main->AnzLineCode = 0;
  clsModul* form = Module("frmMain", "form");
  form->AnzLineCode = 42;
  clsProzedur* go = Proc(main, "Go", "function", "private");
  go->SetDatenTyp("long");
  clsProzedur* run = Proc(main, "Run");
  clsProzedur* get = Proc(form, "Value", "property get");
  get->SetDatenTyp("string");
  clsProzedur* let = Proc(form, "Value", "property let");
  clsVariable* local = Local(go, "i");
  local->SetDatenTyp("integer");
  clsVariable* arg = Local(run, "n", "argument");
  arg->SetDatenTyp("variant");
  clsType* point = Type(main, "tPoint", "private");
  clsVariable* x = Element(point, "X");
  x->SetDatenTyp("single");
  clsEnum* color = Enum(form, "eColor");
  clsVariable* red = Member(color, "Red");
  clsVariable* counter = Var(form, "Counter", "private");

  struct Case {
    const char* what;
    clsCodeObject* obj;
    Rows rows;
  };
  // Row order depends on the object: procedures list access, kind and owner, then the data type if
  // there is one; variables put the type before the owner. A sub and a Property Let get no type
  // row, an enum member shows "long" and a module variable without a type shows "variant".
  const std::vector<Case> cases = {
      {"sub", run, {{"Name", "Run"}, {T(77), "public"}, {T(78), "sub"}, {T(79), "module Main"}}},
      {"function",
       go,
       {{"Name", "Go"}, {T(77), "private"}, {T(78), "function"}, {T(79), "module Main"}, {T(80), "long"}}},
      {"Property Get",
       get,
       {{"Name", "Value"},
        {T(77), "public"},
        {T(78), "property get"},
        {T(79), "form frmMain"},
        {T(80), "string"}}},
      {"Property Let",
       let,
       {{"Name", "Value"}, {T(77), "public"}, {T(78), "property let"}, {T(79), "form frmMain"}}},
      {"local", local, {{"Name", "i"}, {T(77), T(81)}, {T(80), "integer"}, {T(79), "function Go()"}}},
      {"argument", arg, {{"Name", "n"}, {T(77), "argument"}, {T(80), "variant"}, {T(79), "sub Run()"}}},
      {"type member", x, {{"Name", "X"}, {T(77), "type member"}, {T(80), "single"}, {T(79), "Type tPoint"}}},
      {"enum member", red, {{"Name", "Red"}, {T(77), "enum member"}, {T(80), "long"}, {T(79), "Enum eColor"}}},
      {"module variable",
       counter,
       {{"Name", "Counter"}, {T(77), "private"}, {T(80), "variant"}, {T(79), "form frmMain"}}},
      {"type", point, {{"Name", "tPoint"}, {T(77), "private"}, {T(79), "module Main"}}},
      {"enumeration", color, {{"Name", "eColor"}, {T(77), "public"}, {T(79), "form frmMain"}}},
      {"module", form, {{"Name", "frmMain"}, {T(78), "form"}, {T(56), "42"}}},
      {"module without code lines", main, {{"Name", "Main"}, {T(78), "module"}, {T(56), "0"}}},
  };
  for (const Case& c : cases) {
    GridRows grid;
    // The leftover row must disappear: every call replaces the grid's rows instead of appending to
    // them.
    grid.AddRow("left over", "from before");
    Anzeigen_Eigenschaften(*c.obj, grid, t);
    EXPECT_EQ(grid.rows, c.rows) << c.what;
  }
  // The labels are the program's texts, not empty.
  for (long n : {56, 77, 78, 79, 80, 81}) EXPECT_FALSE(T(n).empty()) << n;
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(PropertiesTest, ControlEmptiesTheGridAndLibraryLeavesIt) {
  clsModul* form = Module("frmMain", "form");
  clsControl* button = Control(form, "cmdOk", "CommandButton");
  GridRows grid;
  // A procedure fills four rows, so the empty result below comes from the control clearing the
  // grid.
  Anzeigen_Eigenschaften(*Proc(form, "Go"), grid, t);
  ASSERT_EQ(grid.rows.size(), 4u);
  // Selecting a control after a procedure does not leave the procedure's
  // rows behind.
  Anzeigen_Eigenschaften(*button, grid, t);
  EXPECT_TRUE(grid.rows.empty());

  clsTypeLib* lib = p->NewTypeLib();
  grid.AddRow("class row", "kept");
  // A library with no classes leaves the grid exactly as it was, unlike a control, which empties
  // it.
  Anzeigen_Eigenschaften(*lib, grid, t);
  EXPECT_EQ(grid.rows, (Rows{{"class row", "kept"}}));
}

TEST_F(PropertiesTest, ProjectModuleYieldAndMissingValues) {
  p->MyName = "Billing";
  GridRows grid;
  // The project overload takes no texts and gives only the name row.
  Anzeigen_Eigenschaften(*p, grid);
  EXPECT_EQ(grid.rows, (Rows{{"Name", "Billing"}}));

  // A module lets the window system breathe once; the others do not.
  clsModul* m = Module("Main");
  clsProzedur* go = Proc(m, "Go");
  // Each yield to the window system is counted; showing a procedure adds none, showing a module
  // adds exactly one.
  const int before = out.yields;
  Anzeigen_Eigenschaften(*go, grid, t);
  EXPECT_EQ(out.yields, before);
  Anzeigen_Eigenschaften(*m, grid, t);
  EXPECT_EQ(out.yields, before + 1);

  // An object without a module keeps its owner row, with an empty value,
  // and nothing is reported.
  clsProzedur* orphan = p->NewProzedur();
  orphan->SetMyNameOrg("Lost");
  orphan->SetProzedurTyp("sub");
  Anzeigen_Eigenschaften(*orphan, grid, t);
  ASSERT_EQ(grid.rows.size(), 4u);
  EXPECT_EQ(grid.rows[3], std::make_pair(T(79), std::string()));
  // Without a language file the labels are the built-in English texts.
  clsText none;
  // An empty clsText falls back to built-in English labels, so row 1 is labelled "Access".
  Anzeigen_Eigenschaften(*go, grid, none);
  EXPECT_EQ(grid.rows[1], std::make_pair(std::string("Access"), std::string("public")));
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
