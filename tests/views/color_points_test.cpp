// The colour points: a kind's button is enabled exactly when that kind's
// tree, as the panes fill it for what they show, is not empty.
#include <functional>
#include <string>
#include <vector>

#include "core/clsModul.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "views/code/dep_panes.h"
#include "views/deps_fixture.h"
#include "views/trees/properties.h"
#include "views/views_testing.h"

namespace {

// "CalledByMaybe CallsMaybe CalledByReally CallsReally" as 1 and 0.
std::string Bits(const PaneKinds& k) {
  std::string s;
  for (bool b : {k.CalledByMaybe, k.CallsMaybe, k.CalledByReally, k.CallsReally}) s += b ? '1' : '0';
  return s;
}

// tests/fixtures/points: a form that only its own event handlers use, a
// type used only as a parameter's and a local's type, a module calling
// the other; and tests/fixtures/deps, which has every kind of object.
class ColorPoints : public ::testing::Test {
 protected:
  void Load(const std::string& project) {
    p = LoadAnalysedProject(std::string(ZV_FIXTURES) + "/" + project);
    view.Projekt = p;
  }
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }

  static PaneRequest Request(clsCodeObject& obj) {
    PaneRequest r;
    r.object = &obj;
    r.modul = obj.Kind() == ObjKind::Modul ? static_cast<clsModul*>(&obj) : obj.Modul();
    return r;
  }
  // What the panes hold, filled with each kind in turn for obj.
  PaneKinds Filled(clsCodeObject& obj) {
    auto filled = [&](bool calls, bool maybe) {
      PaneRequest r = Request(obj);
      r.callsMaybe = r.calledByMaybe = maybe;
      if (calls) Show_Dependencies_AllCalls(view, r, true);
      else Show_Dependencies_AllCalledBy(view, r, true);
      return (calls ? calls_ : calledBy).Count() > 0;
    };
    return {filled(false, true), filled(true, true), filled(false, false), filled(true, false)};
  }
  PaneKinds Filled(const clsCollection<clsCodeObject>& checked) {
    PaneKinds k;
    for (bool maybe : {true, false}) {
      PaneRequest modes;
      modes.calledByMaybe = modes.callsMaybe = maybe;
      Show_Dependencies_Group(view, checked, modes);
      (maybe ? k.CalledByMaybe : k.CalledByReally) = calledBy.Count() > 0;
      (maybe ? k.CallsMaybe : k.CallsReally) = calls_.Count() > 0;
    }
    return k;
  }
  // Every code object of the project: modules, procedures with their
  // arguments and locals, module variables, types and enumerations with
  // their members, controls.
  std::vector<clsCodeObject*> Everything() {
    std::vector<clsCodeObject*> all;
    auto vars = [&](clsCodeObject& owner) {
      for (clsVariable* v : owner.MyVars()->Values()) all.push_back(v);
    };
    for (auto* c : {p->Modules(), p->Formulare()})
      for (clsModul* m : c->Values()) {
        all.push_back(m);
        for (clsProzedur* pr : m->MyProcs()->Values()) {
          all.push_back(pr);
          vars(*pr);
        }
        vars(*m);
        for (clsType* t : m->myTypes()->Values()) {
          all.push_back(t);
          vars(*t);
        }
        for (clsEnum* e : m->myEnums()->Values()) {
          all.push_back(e);
          vars(*e);
        }
        for (clsControl* ctl : m->MyControls()->Values()) all.push_back(ctl);
      }
    return all;
  }
  clsCodeObject& Obj(const std::string& path) {
    clsCodeObject* o = GetObjectFromCodePath(path);
    if (!o) {
      const std::size_t dot = path.rfind('.');
      if (clsCodeObject* owner = GetObjectFromCodePath(path.substr(0, dot)))
        o = owner->MyVars()->Find(path.substr(dot + 1));
    }
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  KeyTree calls_{"BaumCalls"}, calledBy{"BaumCalledBy"};
  DepView view{calls_, calledBy};
};

// The cases where the rules by class left a button off over a tree that
// lists something, and a few of each kind besides.
TEST_F(ColorPoints, TheButtonsOfAnObjectFollowItsTrees) {
  Load("points/Points.vbp");
  const struct {
    const char* path;
    const char* kinds;  // CalledByMaybe CallsMaybe CalledByReally CallsReally
  } cases[] = {
      {"frmpoints", "0011"},               // its callers: its own event handlers
      {"modshapes.tsize [type]", "0010"},  // used as a parameter's and a local's type
      {"modshapes.tsize.w", "0000"},       // a member nothing reads
      {"modshapes.efit [enum]", "0010"},   // a member read
      {"modshapes.measure", "0001"},       // uses a type, called by nobody
      {"modshapes.measure.kept", "0001"},  // a local: its procedure's trees
      {"modshapes.area", "0011"},
      {"moduse.main", "0001"},
      {"moduse", "0001"},
      {"frmpoints.mclicks", "0010"},       // a module variable calls nothing
      {"frmpoints.cmdgo", "0010"},         // nor does a control
  };
  for (const auto& c : cases) {
    clsCodeObject& o = Obj(c.path);
    EXPECT_EQ(Bits(ListedKinds(view, Request(o))), c.kinds) << c.path;
    EXPECT_EQ(Bits(Filled(o)), c.kinds) << c.path;
  }
  // The panes' own trees are not touched by the trial.
  calls_.Add({}, "shown", "shown");
  ListedKinds(view, Request(Obj("moduse")));
  EXPECT_EQ(calls_.Count(), 1);
  EXPECT_EQ(Bits(ListedKinds(view, PaneRequest{})), "0000") << "nothing current";
}

// For every object of two fixture projects, also with objects ticked
// (whose uses the listings leave out): each button is on exactly when its
// tree lists something.
TEST_F(ColorPoints, EveryObjectEveryKind) {
  for (const char* project : {"points/Points.vbp", "deps/Deps.vbp", "formcallers/FormCallers.vbp"}) {
    Load(project);
    clsCollection<clsCodeObject> ticked;
    for (int round = 0; round < 2; ++round) {
      // The second round with the first module of each kind ticked.
      if (round == 1)
        for (auto* c : {p->Modules(), p->Formulare()})
          if (clsModul* m = c->ItemNr(1)) ticked.Add(m->CodePath(), m);
      view.Checked = round == 0 ? nullptr : &ticked;
      for (clsCodeObject* o : Everything())
        EXPECT_EQ(Bits(ListedKinds(view, Request(*o))), Bits(Filled(*o))) << project << " " << o->CodePath();
    }
    view.Checked = nullptr;
    CloseProject();
  }
}

// The ticked objects' display: its buttons follow its trees.
TEST_F(ColorPoints, TheTickedObjectsDisplay) {
  Load("points/Points.vbp");
  clsCollection<clsCodeObject> checked;
  EXPECT_EQ(Bits(ListedKinds(view, checked)), "0000");
  // (What a ticked object calls or is called by is left out of the
  // display: a module's dealings with itself and with the other ticked
  // ones.)
  const std::vector<std::vector<const char*>> sets = {
      {"modshapes", "frmpoints"},  // Area's caller Main
      {"moduse"},                  // Main's call of Area
      {"frmpoints"},               // nothing but its own handlers
      {"modshapes", "moduse"},
      {"modshapes.tsize [type]", "frmpoints.mclicks"},
  };
  const char* expected[] = {"0010", "0001", "0000", "0000", "0010"};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    checked.Clear();
    for (const char* path : sets[i]) checked.Add(path, &Obj(path));
    view.Checked = &checked;
    EXPECT_EQ(Bits(ListedKinds(view, checked)), expected[i]) << i;
    EXPECT_EQ(Bits(Filled(checked)), expected[i]) << i;
  }
}

// tests/fixtures/formcallers: other modules use Form1 by name and use its
// controls (one of them as a may-be use); Mod1 is used by name in front
// of its member. Selected or ticked, the form's "Real calls" and "Maybe
// calls" above its callers come on with those users.
TEST_F(ColorPoints, UsersOfAFormAndItsControls) {
  Load("formcallers/FormCallers.vbp");
  const struct {
    std::vector<const char*> ticked;  // empty: Form1 selected
    const char* kinds;
  } cases[] = {
      {{}, "1011"},                        // its own procedure uses Text1
      {{"form1"}, "1010"},                 // the users in the other modules
      {{"form1", "mod1", "mod2"}, "1010"},  // With Form1 and Set f = Form1 are Mod3's
      {{"form1", "mod3"}, "0011"},          // Form1.Show and Form1.Text1: Mod1's, Mod2's
      {{"form1", "mod1", "mod2", "mod3"}, "0000"},
  };
  for (const auto& c : cases) {
    std::string label;
    clsCollection<clsCodeObject> checked;
    for (const char* path : c.ticked) {
      checked.Add(path, &Obj(path));
      label += std::string(path) + " ";
    }
    view.Checked = &checked;
    if (c.ticked.empty()) {
      EXPECT_EQ(Bits(ListedKinds(view, Request(Obj("form1")))), c.kinds) << "selected";
      EXPECT_EQ(Bits(Filled(Obj("form1"))), c.kinds) << "selected";
    } else {
      EXPECT_EQ(Bits(ListedKinds(view, checked)), c.kinds) << label;
      EXPECT_EQ(Bits(Filled(checked)), c.kinds) << label;
    }
  }
  view.Checked = nullptr;
}

TEST(ColorPointButtons, EachButtonFromItsKind) {
  ButtonRecorder b;
  SetColorPoints(b, PaneKinds{true, false, true, false});
  EXPECT_EQ(b.Dump(), "1010");
  Disable_ColorPoints(b);
  EXPECT_EQ(b.Dump(), "0000");
}

// A library's grid: its classes' rows in turn (the last one stands; the
// library itself adds none).
class LibraryGrid : public ModelTest {};

TEST_F(LibraryGrid, LibraryShowsItsLastClass) {
  clsTypeLib* lib = p->NewTypeLib();
  lib->SetNames("Shapes", "Shapes");
  for (const char* name : {"Busy", "Idle"}) {
    clsModul* m = p->NewModul();
    m->SetModulName(name);
    m->ModulTyp = "class";
    m->SetMyLibrary(lib);
    lib->myCoClasses()->Add(m->CodePath(), m);
  }
  GridRows grid;
  Show_Properties(*lib, grid, EnglishTexts());
  ASSERT_FALSE(grid.rows.empty());
  EXPECT_EQ(grid.rows[0].second, "Idle");
}

}  // namespace
