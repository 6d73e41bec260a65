// Call records: filed at both ends under their running number.
#include "model_builders.h"

using CallTest = ModelTest;

// Five records made in a row take the next five running numbers after gLastCallNr. Each
// constructor files its record under that number's key at the target and at the caller. A
// declarations-section use goes to the module's CallsInDeclarations instead of a procedure's
// CallsAll.
TEST_F(CallTest, EachConstructorFilesTheRecordAtBothEnds) {
  clsModul* m = Module("Tools");
  clsModul* f = Module("Form1", "form");
  clsProzedur* caller = Proc(m, "Main");
  clsProzedur* callee = Proc(m, "Helper");
  clsVariable* v = Var(m, "Count");
  clsControl* c = Control(f, "Text1", "textbox");

  // One row per constructor: the record, the object that must be its Parent, and the two
  // collections whose lookup by its key must return it.
  struct Case {
    const char* what;
    clsCall* rec;
    clsCodeObject* target;
    CallCollection* atTarget;
    CallCollection* atCaller;
  };
  // The counter is global and earlier tests move it, so the expected numbers are counted from this
  // snapshot rather than from 1.
  const long before = gLastCallNr;
  clsCall* r1 = p->NewCall();
  r1->CallCreateProc(callee, caller, calltype::Really, 11);
  clsCall* r2 = p->NewCall();
  r2->CallCreateVar(v, caller, calltype::MayBe, 22);
  clsCall* r3 = p->NewCall();
  r3->CallCreateControl(c, caller, calltype::Really, 33);
  clsCall* r4 = p->NewCall();
  r4->CallCreateModule(f, caller, calltype::Really, 44);
  clsCall* r5 = p->NewCall();
  r5->CallCreateVarInDecl(v, f, calltype::Really, 55);
  const Case cases[] = {
      {"procedure", r1, callee, callee->CalledByAll(), caller->CallsAll()},
      {"variable", r2, v, v->CalledByAll(), caller->CallsAll()},
      {"control", r3, c, c->CalledByAll(), caller->CallsAll()},
      {"module", r4, f, f->CalledByAll(), caller->CallsAll()},
      {"variable from a declarations section", r5, v, v->CalledByAll(), f->CallsInDeclarations()},
  };
  // n steps once per row in the order the records were made. So r1 carries before+1 and r5 carries
  // before+5; with before 40, r3's key is "43".
  long n = before;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ++n;
    EXPECT_EQ(k.rec->CallNr(), n);
    EXPECT_EQ(k.rec->Key(), std::to_string(n));
    EXPECT_EQ(k.rec->Parent(), k.target);
    EXPECT_EQ(k.atTarget->Item(k.rec->Key()), k.rec);
    EXPECT_EQ(k.atCaller->Item(k.rec->Key()), k.rec);
  }
  EXPECT_EQ(r1->CallProcedure(), caller);
  EXPECT_EQ(r2->CallType(), calltype::MayBe);
  EXPECT_EQ(r2->CallPos(), 22);
  EXPECT_EQ(r5->CallModule(), f);
  EXPECT_EQ(r5->CallProcedure(), nullptr);
  // r1 to r4 name caller and r5 came from f's declarations, so caller holds four records.
  EXPECT_EQ(caller->CallsAll()->Count(), 4);
  EXPECT_EQ(gLastCallNr, before + 5);
  EXPECT_TRUE(out.errors.empty());
}

// The key's digits stand in the record: the longest number it holds keeps
// every digit, and a record whose number would not fit is not made.
TEST_F(CallTest, LongestKeyAndNumberBeyondIt) {
  clsModul* m = Module("Tools");
  clsProzedur* caller = Proc(m, "Main");
  clsProzedur* callee = Proc(m, "Helper");
  const long saved = gLastCallNr;
  const long live = gInstancesCall;
  // This sits two below 10^18, so the next record takes 999999999999999999, the largest
  // eighteen-digit number, and the one after would need a nineteenth digit.
  gLastCallNr = 999999999999999998L;
  clsCall* longest = p->NewCall();
  longest->CallCreateProc(callee, caller, calltype::Really, 7);
  EXPECT_EQ(longest->Key(), "999999999999999999");
  EXPECT_EQ(callee->CalledByAll()->Item("999999999999999999"), longest);
  // NewCall for 10^18 must throw VbError with Overflow; reaching ADD_FAILURE means the record was
  // made anyway.
  try {
    p->NewCall();
    ADD_FAILURE() << "a record numbered 10^18 was made";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), vberr::Overflow);
  }
  // Only the longest record adds a live instance; the refused NewCall leaves the count as it was.
  EXPECT_EQ(gInstancesCall, live + 1);
  // Restored so later tests in this process do not number their records next to the limit.
  gLastCallNr = saved;
}

TEST_F(CallTest, SelfCallAndMissingCallers) {
  clsModul* m = Module("Tools");
  clsProzedur* rec = Proc(m, "Recurse");
  clsCall* self = p->NewCall();
  // A procedure calling itself is both target and caller, so one key finds the record in both of
  // its collections.
  self->CallCreateProc(rec, rec, calltype::Really, 5);
  EXPECT_EQ(rec->CalledByAll()->Item(self->Key()), self);
  EXPECT_EQ(rec->CallsAll()->Item(self->Key()), self);

  // A use without a calling procedure stands only at the variable.
  clsVariable* v = Var(m, "Total");
  clsCall* loose = p->NewCall();
  loose->CallCreateVar(v, nullptr, calltype::Really, 9);
  EXPECT_EQ(v->CalledByAll()->Count(), 1);
  EXPECT_EQ(loose->CallProcedure(), nullptr);
  EXPECT_EQ(loose->CallModule(), nullptr);
  EXPECT_TRUE(out.errors.empty());

  // A procedure call needs a caller: the failure is reported and the
  // record stays at the target only.
  clsCall* orphan = p->NewCall();
  // The missing caller is reported through out with error 91 and the method's trace, not thrown,
  // so the test goes on.
  orphan->CallCreateProc(rec, nullptr, calltype::Really, 7);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsCall: CallCreateProc");
  EXPECT_EQ(out.errors[0].number, 91);
  EXPECT_TRUE(rec->CalledByAll()->Contains(orphan->Key()));
}

// Closing a project releases its records, so the live count falls back, but the running number is
// not reset. A new project's first record therefore follows the last one made.
TEST_F(CallTest, NumbersAreNeverReusedAcrossProjects) {
  // CallKey writes a number as its plain decimal digits, the same form Key() returns.
  EXPECT_EQ(CallKey(17), "17");
  const long inst = gInstancesCall;
  clsCall* first = p->NewCall();
  const long last = first->CallNr();
  EXPECT_EQ(gInstancesCall, inst + 1);
  CloseProject();
  EXPECT_EQ(gInstancesCall, inst);
  p = NewProject();
  EXPECT_EQ(p->NewCall()->CallNr(), last + 1);
}
