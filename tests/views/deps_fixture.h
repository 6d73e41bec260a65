#pragma once
// The analysed fixture project of the dependency views (tests/fixtures/deps)
// and a pair of dependency trees to fill.
#include <gtest/gtest.h>

#include <string>

#include "model/clsProjekt.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/trees/dep_place.h"
#include "views/trees/keytree.h"

inline const std::string kDeps = std::string(ZV_FIXTURES) + "/deps/";

// A fixture project loaded and analysed, with the uses of the arguments
// and locals recorded as the procedure view records them.
inline clsProjekt* LoadAnalysedProject(const std::string& path) {
  clsProjekt* p = calldump::LoadProject(path);
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  for (auto* c : {p->Modules(), p->Formulare()})
    for (clsModul* m : c->Values())
      for (clsProzedur* pr : m->MyProcs()->Values()) pr->Check_ProcVars_Calls();
  return p;
}

class DepsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    p = LoadAnalysedProject(kDeps + "Deps.vbp");
    view.Projekt = p;
  }
  void TearDown() override { CloseProject(); }

  clsCodeObject& Obj(const std::string& codePath) {
    clsCodeObject* o = GetObjectFromCodePath(codePath);
    if (!o) {  // an argument or a local: its procedure's
      const std::size_t dot = codePath.rfind('.');
      if (clsCodeObject* proc = GetObjectFromCodePath(codePath.substr(0, dot)))
        o = proc->MyVars()->Find(codePath.substr(dot + 1));
    }
    if (!o) ADD_FAILURE() << "no object " << codePath;
    return *o;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  KeyTree calls{"BaumCalls"}, calledBy{"BaumCalledBy"};
  DepView view{calls, calledBy};
};

