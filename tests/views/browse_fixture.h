#pragma once
// The analysed browse fixture project (tests/fixtures/browse), or another
// fixture project that a test names, with its project tree, for the
// headless tests of node activation, the tree events and the clicks in
// the code view.
#include <gtest/gtest.h>

#include <string>

#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/project_tree.h"

class BrowseFixture : public ::testing::Test {
 protected:
  // The project file, below tests/fixtures.
  virtual const char* ProjectFile() const { return "browse/Browse.vbp"; }

  void SetUp() override {
    p = calldump::LoadProject(std::string(ZV_FIXTURES) + "/" + ProjectFile());
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare()})
      for (clsModul* m : c->Values())
        for (clsProzedur* pr : m->MyProcs()->Values()) pr->Check_ProcVars_Calls();
    ProjektStruktur_Anzeigen(*p, tree, look);
  }
  void TearDown() override { CloseProject(); }

  // The object of a code path; an argument or a local through its
  // procedure.
  clsCodeObject* Obj(const std::string& codePath) {
    clsCodeObject* o = GetObjectFromCodePath(codePath);
    if (!o) {
      const std::size_t dot = codePath.rfind('.');
      if (clsCodeObject* proc = GetObjectFromCodePath(codePath.substr(0, dot)))
        o = proc->MyVars()->Find(codePath.substr(dot + 1));
    }
    if (!o) ADD_FAILURE() << "no object " << codePath;
    return o;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  KeyTree tree{"BaumProjekt"};
  TreeLook look;
};
