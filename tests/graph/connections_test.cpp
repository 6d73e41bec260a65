// Connection collection on analysed VB6 source: which connections the call
// records of the objects on the graph give, plain and for the focused box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph/connections.h"
#include "model/clsProjekt.h"
#include "model/clsType.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

using Lines = std::vector<std::string>;

// Records every connection as "from>to" ("from*>to" when highlighted, with
// ":maybe" for call kind -1 and ":use" for 2).
class RecordingSink final : public ConnectionSink {
 public:
  Lines lines;
  void GraphVerbindung(clsCodeObject& from, clsCodeObject& to, bool highlight, int callType) override {
    std::string s = from.CodePathOrg() + (highlight ? "*>" : ">") + to.CodePathOrg();
    if (callType == -1) s += ":maybe";
    if (callType == 2) s += ":use";
    lines.push_back(s);
  }
};

const char* kModM =
    "Public Type TPoint\n"
    "    X As Long\n"
    "End Type\n"
    "Public Enum Colors\n"
    "    Red\n"
    "    Green\n"
    "End Enum\n"
    "Public Counter As Long\n"
    "Public Sub Q()\n"
    "End Sub\n";

const char* kModN =
    "Public Const First As Long = Red\n"
    "Public Sub P()\n"
    "    Dim L As Long\n"
    "    Dim pt As TPoint\n"
    "    Q\n"
    "    L = 1\n"
    "    pt.X = 2\n"
    "    Counter = Green\n"
    "    P\n"
    "End Sub\n";

class Collect : public ::testing::Test {
 protected:
  void SetUp() override {
    p = NewProject();
    M = calldump::AddModule(p, "M", "module", kModM);
    N = calldump::AddModule(p, "N", "module", kModN);
    calldump::Structure(p);
    M->Analyse_Calls();
    N->Analyse_Calls();
  }
  void TearDown() override {
    g.Reset();
    CloseProject();
  }

  clsCodeObject* Obj(const std::string& codePath) {
    clsCodeObject* o = GetObjectFromCodePath(codePath);
    EXPECT_NE(o, nullptr) << codePath;
    return o;
  }
  void Put(std::initializer_list<const char*> keys) {
    for (const char* k : keys) g.GraphObjCreate(Obj(k), 0, 0, false);
  }
  Lines Collected() {
    RecordingSink sink;
    CollectConnections(g, sink);
    return sink.lines;
  }
  Lines Outgoing(const char* key, bool highlight = false) {
    RecordingSink sink;
    GraphVerbindungen_FromObject(g, *Obj(key), highlight, sink);
    return sink.lines;
  }
  Lines Incoming(const char* key) {
    RecordingSink sink;
    GraphVerbindungen_ToObject(g, *Obj(key), true, sink);
    return sink.lines;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  clsModul* M = nullptr;
  clsModul* N = nullptr;
  GraphModel g;
};

TEST_F(Collect, ACallReachesTheCalleeAndItsModule) {
  Put({"n.p", "m.q", "m"});
  // Q and its module; the element X through its type's module; Green
  // through its enumeration's module (the use of Counter, a module-level
  // variable, reaches Counter's box alone); P calls itself: a connection
  // from its box to its own.
  EXPECT_EQ(Outgoing("n.p"), (Lines{"N.P>M.Q", "N.P>M", "N.P>M", "N.P>M", "N.P>N.P"}));
  g.Reset();
  Put({"n.p", "m"});
  EXPECT_EQ(Outgoing("n.p"), (Lines{"N.P>M", "N.P>M", "N.P>M", "N.P>N.P"})) << "only the module on the graph";
}

TEST_F(Collect, ALocalGivesNothingAndATypeElementGivesTypeAndModule) {
  Put({"n.p", "m.tpoint [type]"});
  // The element X reaches its type (no module box yet); then the self
  // call; then the use of pt's type.
  EXPECT_EQ(Outgoing("n.p"), (Lines{"N.P>M.TPoint [Type]", "N.P>N.P", "N.P>M.TPoint [Type]:use"}));
  Put({"m"});
  const Lines withModule = Outgoing("n.p");
  EXPECT_EQ(withModule, (Lines{"N.P>M", "N.P>M.TPoint [Type]", "N.P>M", "N.P>M", "N.P>N.P",
                               "N.P>M.TPoint [Type]:use"}))
      << "Q, the element X (its type and its module) and Green reach M";
  // A local variable has no box: its uses give nothing.
  for (const std::string& l : withModule) EXPECT_EQ(l.find(".L"), std::string::npos) << l;
}

TEST_F(Collect, AModuleBoxStandsForItsProceduresCalls) {
  Put({"n", "m.q", "m.counter"});
  // Pass 2 (declarations: First = Red, Red being no box, its module none),
  // then the calls of P: Q and its module's key alone... M is not on the
  // graph; Counter; P calls itself: N is on the graph.
  EXPECT_EQ(Outgoing("n"), (Lines{"N>M.Q", "N>M.Counter", "N>N"}));
}

TEST_F(Collect, AFocusedEnumGetsIncomingConnectionsFromDeclarations) {
  Put({"n", "n.p", "m.colors [enum]"});
  // N's declarations use Red; P uses Green.
  EXPECT_EQ(Incoming("m.colors [enum]"), (Lines{"N*>M.Colors [Enum]", "N.P*>M.Colors [Enum]"}));
}

TEST_F(Collect, PlainFirstThenTheFocusedBoxHighlighted) {
  Put({"n.p", "m.q"});
  EXPECT_EQ(Collected(), (Lines{"N.P>M.Q", "N.P>N.P"})) << "no focused box: nothing highlighted";
  g.SetFocusedBox(Obj("m.q")->GraphObj());
  EXPECT_EQ(Collected(), (Lines{"N.P>M.Q", "N.P>N.P", "N.P*>M.Q"}));
  g.SetFocusedBox(Obj("n.p")->GraphObj());
  // Calling itself, P's connection comes out highlighted twice.
  EXPECT_EQ(Collected(), (Lines{"N.P>M.Q", "N.P>N.P", "N.P*>M.Q", "N.P*>N.P", "N.P*>N.P"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Collect, AFocusedModuleGetsItsObjectsCallers) {
  Put({"m", "n.p", "n"});
  // P calls Q; N's declarations use Red; P uses Green and Counter (the
  // module's variables) and declares pt As TPoint. The use of the element
  // X is no use of a variable of M.
  EXPECT_EQ(Incoming("m"), (Lines{"N.P*>M", "N*>M", "N.P*>M", "N.P*>M", "N.P*>M:use"}));
}

TEST_F(Collect, RedrawingMakesEverySymbolSixteenPixels) {
  Put({"n.p"});
  ctlGraphObj* b = Obj("n.p")->GraphObj();
  b->SetSymbolSize(480, 480);
  b->AlignObjects(g.Metrics());
  Collected();
  EXPECT_FLOAT_EQ(b->imgSymbol().Width, 240);
  EXPECT_FLOAT_EQ(b->imgSymbol().Height, 240);
  EXPECT_FLOAT_EQ(b->labModul().Top, 240);
}

}  // namespace
