#pragma once
// Builds and reads modules from text for the parser tests: a fresh project
// per test; modules go through the reading driver like loaded files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/text1252.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "support/fakes.h"

namespace parsetest {

// Lines joined with CR LF, a final line end included.
inline std::string Crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// "name:type" of every variable of a collection, in order, joined by " ".
inline std::string VarList(clsCollection<clsVariable>* vars) {
  std::string s;
  for (clsVariable* v : vars->Values()) s += (s.empty() ? "" : " ") + v->myNameOrg() + ":" + v->DatenTyp();
  return s;
}

// 1-based position of the n-th occurrence of what in the module's text.
inline long PosOf(const clsModul& m, const std::string& what, int n = 1) {
  std::size_t at = std::string::npos;
  for (int i = 0; i < n; ++i) at = m.ModulTextOrg.find(what, at == std::string::npos ? 0 : at + 1);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

class ParseTest : public ::testing::Test {
 protected:
  void SetUp() override { p = NewProject(); }
  void TearDown() override { CloseProject(); }

  // A module of the given kind holding text, read by the driver; its
  // procedure section too unless told otherwise.
  clsModul* Load(const std::string& text, const std::string& kind = "module",
                 const std::string& name = "modTest", bool procs = true) {
    clsModul* m = p->NewModul();
    m->ModulTyp = kind;
    m->SetModulName(name);
    m->ModulTextOrg = text;
    m->ModulText = LCase(text);
    m->Modul_Einlesen();
    if (procs) m->Analyse_BereichProc();
    return m;
  }

  clsProzedur* Proc(clsModul* m, const std::string& codePath) { return m->MyProcs()->Find(codePath); }

  RecordingOutside rec;
  clsProjekt* p = nullptr;
};

}  // namespace parsetest
