// The colour points: which of the four buttons each kind of object enables.
#include <string>

#include "views/trees/color_points.h"
#include "views/trees/properties.h"
#include "views/views_testing.h"

namespace {

class ColorPointsTest : public ModelTest {
 protected:
  // The buttons after the selection's own step (all four off) and the
  // object's rule; "CalledByMaybe CallsMaybe CalledByReally CallsReally".
  std::string After(clsCodeObject* obj) {
    ButtonRecorder b;
    Disable_ColorPoints(b);
    Activate_Dependencies_ColorPoints(*obj, b);
    return b.Dump();
  }
  void Calls(clsProzedur* caller, clsCodeObject* target, long kind) {
    if (target->Kind() == ObjKind::Variable)
      p->NewCall()->CallCreateVar(static_cast<clsVariable*>(target), caller, kind, ++pos_);
    else
      p->NewCall()->CallCreate(target, caller, kind, ++pos_);
  }
  long pos_ = 0;
};

TEST_F(ColorPointsTest, EachClassByItsRule) {
  clsModul* m = Module("Main");
  clsModul* form = Module("frmMain", "form");
  clsProzedur* other = Proc(m, "Other");

  struct Case {
    const char* what;
    std::function<clsCodeObject*()> make;
    const char* buttons;
  };
  const std::vector<Case> cases = {
      {"procedure without records", [&] { return Proc(m, "Idle"); }, "0000"},
      {"procedure using only its own locals",
       [&] {
         clsProzedur* pr = Proc(m, "Self");
         Calls(pr, Local(pr, "i"), 1);
         Calls(pr, Local(pr, "a", "argument"), -1);
         return pr;
       },
       "0000"},
      {"procedure with type uses only",
       [&] {
         clsProzedur* pr = Proc(m, "Typed");
         Use(Type(m, "tRec"), pr);
         return pr;
       },
       "0001"},
      {"procedure with every kind",
       [&] {
         clsProzedur* pr = Proc(m, "Busy");
         Calls(other, pr, 1);
         Calls(other, pr, -1);
         Calls(pr, other, 1);
         Calls(pr, other, -1);
         return pr;
       },
       "1111"},
      {"procedure called by maybe only",
       [&] {
         clsProzedur* pr = Proc(m, "Maybe");
         Calls(other, pr, -1);
         return pr;
       },
       "1000"},
      {"module variable read by a procedure",
       [&] {
         clsVariable* v = Var(m, "Total");
         Calls(other, v, 1);
         return v;
       },
       "0010"},
      {"control called by maybe",
       [&] {
         clsControl* c = Control(form, "txtName", "TextBox");
         Calls(other, c, -1);
         Calls(other, c, 1);
         return c;
       },
       "1010"},
      {"type with a member read and a use",
       [&] {
         clsType* t = Type(m, "tPoint");
         Calls(other, Element(t, "X"), -1);
         Use(t, other);
         return t;
       },
       "1000"},
      {"type used as a type",
       [&] {
         clsType* t = Type(m, "tSize");
         Use(t, other);
         return t;
       },
       "0000"},
      {"enumeration with a member reached by maybe only",
       [&] {
         clsEnum* e = Enum(m, "eMaybe");
         Calls(other, Member(e, "One"), -1);
         return e;
       },
       "0000"},
      {"enumeration with a member read",
       [&] {
         clsEnum* e = Enum(m, "eColor");
         Calls(other, Member(e, "Red"), 1);
         return e;
       },
       "0010"},
      {"module whose procedures have no records, its variable used",
       [&] {
         clsModul* quiet = Module("Quiet");
         Proc(quiet, "Nothing");
         Calls(other, Var(quiet, "Used"), 1);
         return quiet;
       },
       "0000"},
      {"module without procedures", [&] { return Module("Empty"); }, "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(After(c.make()), c.buttons) << c.what;

  // A type's really-calls button follows its own uses (nothing fills them;
  // a record put there by hand turns it on).
  clsType* t = Type(m, "tOwn");
  clsCall* own = p->NewCall();
  own->SetCallType(calltype::Use);
  own->SetParent(Type(m, "tOther"));
  t->UsesAll()->Add(own->Key(), own);
  EXPECT_EQ(After(t), "0001");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ColorPointsTest, ProcedureOnlyEnablesAndLocalsLeaveButtonsAlone) {
  clsModul* m = Module("Main");
  clsProzedur* pr = Proc(m, "Go");
  clsVariable* local = Local(pr, "i");
  Calls(Proc(m, "Other"), local, 1);
  ButtonRecorder b;
  Activate_Dependencies_ColorPoints(*local, b);
  EXPECT_EQ(b.Dump(), "????");
  b.enabled[colorpoint::CallsReally] = true;
  Activate_Dependencies_ColorPoints(*pr, b);
  EXPECT_EQ(b.Dump(), "???1");
}

// The module rule stops scanning once all four kinds are found; whatever
// the procedures hold, it agrees with a plain OR over all of them.
TEST_F(ColorPointsTest, ModuleRuleAgreesWithPlainOr) {
  clsModul* peer = Module("Peer");
  clsProzedur* target = Proc(peer, "Target");
  clsProzedur* caller = Proc(peer, "Caller");
  for (int masks = 0; masks < 16 * 16 * 16; masks += 7) {
    clsModul* m = Module("M" + std::to_string(masks));
    int expected = 0;
    for (int k = 0; k < 3; ++k) {
      const int mask = (masks >> (4 * k)) & 15;
      expected |= mask;
      clsProzedur* pr = Proc(m, "P" + std::to_string(k));
      if (mask & 1) Calls(caller, pr, -1);  // CalledByMaybe
      if (mask & 2) Calls(pr, target, -1);  // CallsMaybe
      if (mask & 4) Calls(caller, pr, 1);   // CalledByReally
      if (mask & 8) Calls(pr, target, 1);   // CallsReally
    }
    std::string want;
    for (int bit : {1, 2, 4, 8}) want += (expected & bit) ? '1' : '0';
    ASSERT_EQ(After(m), want) << masks;
  }
}

TEST_F(ColorPointsTest, LibraryTakesItsLastClass) {
  clsTypeLib* lib = p->NewTypeLib();
  lib->SetNames("Shapes", "Shapes");
  clsModul* busy = p->NewModul();
  busy->SetModulName("Busy");
  busy->ModulTyp = "class";
  busy->SetMyLibrary(lib);
  clsModul* idle = p->NewModul();
  idle->SetModulName("Idle");
  idle->ModulTyp = "class";
  idle->SetMyLibrary(lib);
  clsProzedur* pr = Proc(busy, "Draw", "sub", "public", false);
  busy->MyProcs()->Add(pr->CodePath(), pr);
  Calls(Proc(Module("Main"), "Go"), pr, 1);
  lib->myCoClasses()->Add(busy->CodePath(), busy);
  lib->myCoClasses()->Add(idle->CodePath(), idle);

  ButtonRecorder b;
  GridRows grid;
  Activate_Dependencies_ColorPoints(*lib, b, &grid, &EnglishTexts());
  EXPECT_EQ(b.Dump(), "0000");
  ASSERT_FALSE(grid.rows.empty());
  EXPECT_EQ(grid.rows[0].second, "Idle");

  // The other order: the busy class decides.
  lib->myCoClasses()->Clear();
  lib->myCoClasses()->Add(idle->CodePath(), idle);
  lib->myCoClasses()->Add(busy->CodePath(), busy);
  Activate_Dependencies_ColorPoints(*lib, b, &grid, &EnglishTexts());
  EXPECT_EQ(b.Dump(), "0010");
  EXPECT_EQ(grid.rows[0].second, "Busy");
}

}  // namespace
