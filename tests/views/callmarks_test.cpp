// Call-position marking: which caller's code is shown for a picked object,
// and which places of it are marked, in what colour, with the caret where.
#include <gtest/gtest.h>

#include "model/clsControl.h"
#include "model/clsProjekt.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/code/callmarks.h"
#include "views/codeview_testing.h"

namespace {

using codeviewtest::Settings;

class CallMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p = codeviewtest::LoadAnalysed();
    view = codeviewtest::Modul(p, "modview");
    form = codeviewtest::Modul(p, "form1");
    ASSERT_TRUE(view && form);
  }
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  clsProzedur* Proc(const std::string& path) {
    clsProzedur* pr = codeviewtest::Proc(view, path);
    if (!pr) pr = codeviewtest::Proc(form, path);
    EXPECT_NE(pr, nullptr) << path;
    return pr;
  }
  // The marks as "line:col text attributes", line and column in the view.
  static std::vector<std::string> Marked(const CallMarking& mk) {
    std::vector<std::string> out;
    if (!mk.View) return out;
    const std::string dump = codeviewtest::Dump(*mk.View);
    for (const ViewRange& r : mk.Marks) {
      long line = 1, col = 1;
      for (long i = 0; i < r.Offset; ++i) {
        if (mk.View->Text[static_cast<std::size_t>(i)] == '\n') {
          ++line;
          col = 1;
        } else if (mk.View->Text[static_cast<std::size_t>(i)] != '\r') {
          ++col;
        }
      }
      const std::string at = std::to_string(line) + ":" + std::to_string(col) + "-";
      const auto pos = dump.find("\n" + at);
      out.push_back(pos == std::string::npos ? at + "?" : dump.substr(pos + 1, dump.find('\n', pos + 1) - pos - 1));
    }
    return out;
  }
  RecordingOutside out;
  clsProjekt* p = nullptr;
  clsModul* view = nullptr;
  clsModul* form = nullptr;
};

TEST_F(CallMarksTest, ThreeCallsInRecordOrderCaretAtTheLast) {
  const CallMarking mk = SelectCallMe(*Proc("modview.helper"), Proc("modview.callsthree"), 1, Settings());
  ASSERT_TRUE(mk.Ran && mk.View);
  EXPECT_EQ(mk.View->What.Prozedur, Proc("modview.callsthree"));
  EXPECT_EQ(Marked(mk), (std::vector<std::string>{"2:5-2:10 \"Helper\" CallIn bold underline",
                                                  "3:5-3:10 \"Helper\" CallIn bold underline",
                                                  "4:5-4:10 \"Helper\" CallIn bold underline"}));
  EXPECT_EQ(mk.View->SelStart, mk.Marks.back().Offset);
  EXPECT_EQ(mk.View->SelLength, 0);
  EXPECT_TRUE(mk.FocusCode);
}

// May-be mode marks the may-be records only; really mode none of them.
TEST_F(CallMarksTest, ModeChoosesTheRecords) {
  clsProzedur* doIt = Proc("form1.doit");
  const CallMarking maybe = SelectCallMe(*doIt, Proc("modview.helper"), -1, Settings());
  EXPECT_EQ(Marked(maybe), (std::vector<std::string>{"3:7-3:10 \"DoIt\" CallMayBe bold underline"}));
  const CallMarking really = SelectCallMe(*doIt, Proc("modview.helper"), 1, Settings());
  ASSERT_TRUE(really.View);
  EXPECT_TRUE(really.Marks.empty());
  EXPECT_EQ(really.View->SelStart, 0) << "the caret stays where the view left it";
  // The really call from another module's procedure is Out.
  EXPECT_EQ(Marked(SelectCallMe(*doIt, Proc("modview.callsthree"), 1, Settings())),
            (std::vector<std::string>{"6:11-6:14 \"DoIt\" CallOut bold underline"}));
}

// Type uses are marked whatever the mode: in a procedure, in the
// declarations section of a module, and in a Declare statement, which is
// shown in the module view it lives in.
TEST_F(CallMarksTest, TypeUses) {
  clsType* box = view->myTypes()->Find("tbox");
  clsType* point = view->myTypes()->Find("tpoint");
  ASSERT_TRUE(box && point);
  EXPECT_EQ(Marked(SelectCallMe(*box, Proc("modview.compute"), -1, Settings())),
            (std::vector<std::string>{"4:15-4:18 \"TBox\" CallIn bold underline"}));
  const CallMarking inModule = SelectCallMe(*point, view, 1, Settings());
  ASSERT_TRUE(inModule.View);
  EXPECT_EQ(inModule.View->What.Kind, ViewKind::Module);
  EXPECT_EQ(Marked(inModule), (std::vector<std::string>{"14:15-14:20 \"TPoint\" CallIn bold underline",
                                                        "21:19-21:24 \"TPoint\" CallIn bold underline",
                                                        "22:50-22:55 \"TPoint\" CallIn bold underline"}));
  const CallMarking inDeclare = SelectCallMe(*point, Proc("modview.fillpoint"), 1, Settings());
  ASSERT_TRUE(inDeclare.View);
  EXPECT_EQ(inDeclare.View->What.Kind, ViewKind::Module);
  EXPECT_EQ(Marked(inDeclare), (std::vector<std::string>{"22:50-22:55 \"TPoint\" CallIn bold underline"}));
  // A module named as a type elsewhere: Out.
  EXPECT_EQ(Marked(SelectCallMe(*form, view, 1, Settings())),
            (std::vector<std::string>{"8:17-8:21 \"Form1\" CallOut bold underline"}));
}

// An argument or local picked with its procedure: its uses in the local
// colour; a module constant used in a declaration expression: In.
TEST_F(CallMarksTest, VariableUses) {
  clsProzedur* compute = Proc("modview.compute");
  clsVariable* total1 = compute->MyVars()->Find("total1");
  ASSERT_NE(total1, nullptr);
  compute->Check_ProcVars_Calls();
  // Its uses, not its Dim.
  EXPECT_EQ(Marked(SelectCallMe(*total1, compute, 1, Settings())),
            (std::vector<std::string>{"5:5-5:10 \"total1\" CallLocal bold underline",
                                      "6:15-6:20 \"total1\" CallLocal bold underline"}));
  clsVariable* limit = view->MyVars()->Find("limit");
  EXPECT_EQ(Marked(SelectCallMe(*limit, view, 1, Settings())),
            (std::vector<std::string>{"4:30-4:34 \"LIMIT\" CallIn bold underline"}));
  // A module-level variable used in another module's procedure: Out.
  clsVariable* total = view->MyVars()->Find("total");
  EXPECT_EQ(Marked(SelectCallMe(*total, codeviewtest::Proc(codeviewtest::Modul(p, "modother"), "modother.othersub"), 1,
                                Settings())),
            (std::vector<std::string>{"2:20-2:24 \"TOTAL\" CallOut bold underline"}));
}

// Without a caller the variable, procedure and control members do
// nothing; the type-use members still collapse the selection.
TEST_F(CallMarksTest, NoCaller) {
  EXPECT_FALSE(SelectCallMe(*view->MyVars()->Find("limit"), nullptr, 1, Settings()).Ran);
  EXPECT_FALSE(SelectCallMe(*Proc("modview.helper"), nullptr, 1, Settings()).Ran);
  const CallMarking enumMark = SelectCallMe(*view->myEnums()->Find("shade"), nullptr, 1, Settings());
  EXPECT_TRUE(enumMark.Ran);
  EXPECT_FALSE(enumMark.View);
  // The procedure member serves procedure callers only.
  EXPECT_FALSE(SelectCallMe(*Proc("modview.helper"), view, 1, Settings()).View);
}

// Which caller the dispatcher hands to the picked object.
TEST_F(CallMarksTest, ChoosingTheCaller) {
  clsProzedur* compute = Proc("modview.compute");
  clsVariable* local = compute->MyVars()->Find("total1");
  clsVariable* limit = view->MyVars()->Find("limit");
  clsType* point = view->myTypes()->Find("tpoint");
  clsEnum* shade = view->myEnums()->Find("shade");
  clsControl* button = form->MyControls()->Values().front();
  clsModul* other = codeviewtest::Modul(p, "modother");
  clsModul* classModule = p->NewModul();
  classModule->ModulTyp = "class";
  ASSERT_TRUE(local && limit && point && shade && button);

  const CurrentObjects onModule{view, view, nullptr};
  const CurrentObjects onProc{compute, view, compute};
  const CurrentObjects onLocal{local, view, compute};
  const CurrentObjects onType{point, view, nullptr};
  const CurrentObjects onControl{button, form, nullptr};
  const CurrentObjects onEnum{shade, view, nullptr};
  const struct {
    const char* what;
    clsCodeObject* target;
    CurrentObjects current;
    bool calls;                // a marking runs
    clsCodeObject* caller;     // ... with this caller
    clsCodeObject* asTarget;   // ... for this target
  } cases[] = {
      {"variable, module current", limit, onModule, true, view, limit},
      {"variable, procedure current", limit, onProc, true, compute, limit},
      {"variable, type current", limit, onType, true, view, limit},
      {"variable, control current", limit, onControl, false, nullptr, nullptr},
      {"variable, local current", limit, onLocal, true, compute, limit},
      {"variable, enumeration current", limit, onEnum, false, nullptr, nullptr},
      {"procedure, procedure current", compute, onProc, true, compute, compute},
      {"procedure, module current", compute, onModule, false, nullptr, nullptr},
      {"control, procedure current", button, onProc, true, compute, button},
      {"type, procedure current", point, onProc, true, compute, point},
      {"type, module current", point, onModule, true, view, point},
      {"type, type current", point, onType, true, view, point},
      {"type, enumeration current", point, onEnum, false, nullptr, nullptr},
      {"enumeration, module current", shade, onModule, true, view, shade},
      {"enumeration, type current", shade, onType, false, nullptr, nullptr},
      {"class module, procedure current", classModule, onProc, true, compute, classModule},
      {"standard module", other, onProc, false, nullptr, nullptr},
      {"form, procedure current", form, onProc, true, compute, form},
      {"form, module current", form, onModule, true, nullptr, form},
      {"nothing picked", nullptr, onProc, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto r = ChooseCallMarking(c.target, c.current, false);
    ASSERT_EQ(r.has_value(), c.calls) << c.what;
    if (!r) continue;
    EXPECT_EQ(r->Caller, c.caller) << c.what;
    EXPECT_EQ(r->Target, c.asTarget) << c.what;
    EXPECT_EQ(r->CallType, 1) << c.what;
  }
  EXPECT_EQ(ChooseCallMarking(compute, onProc, true)->CallType, -1);
}

// A form picked among a procedure's callees is marked where the procedure
// names it, whichever way: shown, set to Nothing, made by New or With New,
// and as a type.
TEST(CallMarksForm, WhereTheProcedureUsesTheForm) {
  RecordingOutside out;
  clsProjekt* p = calldump::LoadProject(std::string(ZV_FIXTURES) + "/calls/formsetnew/FormSetNew.vbp");
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  clsModul* form = codeviewtest::Modul(p, "form1");
  clsModul* mod2 = codeviewtest::Modul(p, "mod2");
  ASSERT_TRUE(form && mod2);
  const struct {
    const char* proc;
    const char* mark;  // the view's line:column range of the mark
  } cases[] = {
      {"mod2.shown", "2:5-2:9"},
      {"mod2.setnothing", "2:9-2:13"},
      {"mod2.makenew", "3:17-3:21"},
      {"mod2.withnew", "2:14-2:18"},
  };
  for (const auto& c : cases) {
    clsProzedur* proc = codeviewtest::Proc(mod2, c.proc);
    ASSERT_NE(proc, nullptr) << c.proc;
    const CurrentObjects current{proc, mod2, proc};
    const auto request = ChooseCallMarking(form, current, false);
    ASSERT_TRUE(request) << c.proc;
    const CallMarking mk = SelectCallMe(*request->Target, request->Caller, request->CallType, Settings());
    ASSERT_TRUE(mk.Ran && mk.View) << c.proc;
    ASSERT_EQ(mk.Marks.size(), 1u) << c.proc;
    const std::string dump = codeviewtest::Dump(*mk.View);
    EXPECT_NE(dump.find(std::string(c.mark) + " \"Form1\" CallOut bold underline"), std::string::npos)
        << c.proc << "\n"
        << dump;
    EXPECT_EQ(mk.View->SelStart, mk.Marks.back().Offset);
  }
  CloseProject();
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace
