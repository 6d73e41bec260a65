// The reading driver of a module: runs the pre-pass, reads the form
// controls, files the module and its implicit objects, parses the
// declarations section and enters the module in the open project.
#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "model/clsControl.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"

namespace {

// The project collection that holds modules of this kind; null for a kind
// the project does not know.
clsCollection<clsModul>* ProjectCollectionFor(const std::string& modulTyp) {
  if (!gProjekt) return nullptr;
  if (modulTyp == "module") return gProjekt->Modules();
  if (modulTyp == "form") return gProjekt->Formulare();
  if (modulTyp == "class") return gProjekt->Klassenmodule();
  if (modulTyp == "usercontrol") return gProjekt->UserControls();
  return nullptr;
}

// The module the open project already holds under codePath, in any of its
// module collections (code paths are unique across kinds); null when none.
clsModul* ModuleUnder(const std::string& codePath) {
  if (!gProjekt) return nullptr;
  for (clsCollection<clsModul>* c :
       {gProjekt->Modules(), gProjekt->Formulare(), gProjekt->Klassenmodule(), gProjekt->UserControls()})
    if (clsModul* m = c->Find(codePath)) return m;
  return nullptr;
}

}  // namespace

void clsModul::Modul_Einlesen() {
  const char* const trace = "clsModul: Modul_Einlesen";
  // 1. A missing file left the text empty: no structure at all.
  if (ModulText.empty()) return;

  // A second module under a code path the project already holds would be
  // reachable through the name spaces but through no project collection:
  // nothing would tear it down, and its objects would answer lookups of
  // the next project. It keeps its text and tokens and is registered
  // nowhere: no controls, no implicit objects, no declarations. It is
  // reported once, naming both files.
  Trap(trace, [&] {
    const clsModul* first = ModuleUnder(CodePath());
    CodePathTaken = first != nullptr;
    if (first)
      Raise(vberr::DuplicateKey, gText.TextOr(232, "Duplicate module name") + " " + myNameOrg() + ": " + FullPath +
                                     " (" + gText.TextOr(235, "already loaded from") + " " + first->FullPath + ")");
  });

  // 2. The lexical pre-pass (it counts the lines last), then the header's
  //    controls; nothing in the pre-pass reads the controls, the module's
  //    names or the project (only the project's #Const values), so a
  //    helper thread may have run it ahead.
  if (PrepassDone)
    PrepassDone = false;  // done ahead, on the text this module holds
  else
    Modul_Aufbau_Lesen();
  bool hasLines = false;
  Trap(trace, [&] { hasLines = Get_VBZeilenEnde(2) >= 2; });
  if (hasLines && !CodePathTaken && (ModulTyp == "form" || ModulTyp == "usercontrol")) Controls_Lesen();

  if (!CodePathTaken) {
    // 3. The module itself in the global name space.
    Trap(trace, [&] { AddTo_NameSpace(this); });

    // 4. Forms, classes and user controls know themselves as Me.
    if (ModulTyp != "module") {
      Trap(trace, [&] {
        if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        clsVariable* me = gProjekt->NewVariable();
        me->SetModul(this);
        me->Initialisieren();
        me->SetMyNameOrg("Me");
        me->SetZugriff("private");
        me->SetDatenTyp(MyName());
        me->SetDeclareStart(BeginnVarBereich);
        if (!MyVars()->Contains(me->MyName())) MyVars()->Add(me->MyName(), me);
        if (!Private_Variablen()->Contains(me->CodePath()))
          Private_Variablen()->Add(me->CodePath(), me);
        AddTo_PrivNameSpace(me);
      });
    }

    // 5. A user control's own object.
    if (ModulTyp == "usercontrol") {
      Trap(trace, [&] {
        if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        clsControl* uc = gProjekt->NewControl();
        uc->SetModul(this);
        uc->Initialisieren();
        uc->SetNames("UserControl", CodePathOrg() + ".UserControl");
        uc->SetZugriff("private");
        uc->SetDatenTyp("usercontrol");
        uc->SetDeclareStart(BeginnVarBereich);
        if (!MyControls()->Contains("usercontrol")) MyControls()->Add("usercontrol", uc);
        AddTo_PrivNameSpace(uc);
      });
    }

    // 6. The declarations section.
    Analyse_BereichVar();

    // 7. The module enters the project.
    Trap(trace, [&] {
      clsCollection<clsModul>* target = ProjectCollectionFor(ModulTyp);
      if (!target || target->Contains(CodePath())) return;
      target->Add(CodePath(), this);
      if (ModulTyp == "form") {
        clsVariable* fv = gProjekt->NewVariable();
        fv->SetModul(this);
        fv->Initialisieren();
        fv->SetMyNameOrg(myNameOrg());
        fv->SetZugriff("public");
        fv->SetDatenTyp(MyName());
        fv->SetDeclareStart(0);
        if (!gProjekt->FormVars()->Contains(fv->MyName()))
          gProjekt->FormVars()->Add(fv->MyName(), fv);
      }
    });
  }

  // 8. The working tables of the conditional compilation are done with;
  //    the flags keep their marks. Element 0 of each table stays.
  Trap(trace, [&] {
    CondCompileRanges.resize(1);
    CondConsts.resize(1);
    CondCompileParts.resize(1);
  });
}
