#pragma once
// clsProjekt: the analysed project. It owns every module, code object and
// call record created for it (arenas); the collections hold plain pointers
// that stay valid while the project lives. DestroyMe unlinks everything and
// empties the global name tables; dropping the project frees it all at once.
#include <memory>
#include <string>
#include <vector>

#include "model/clsTypeLib.h"
#include "core/arena.h"
#include "core/clsModul.h"
#include "core/codeobject.h"
#include "core/collection.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

class clsProjekt {
 public:
  clsProjekt();
  ~clsProjekt();
  clsProjekt(const clsProjekt&) = delete;
  clsProjekt& operator=(const clsProjekt&) = delete;

  // The project file's full path (set by the open command) and the
  // project's name from its "Name" line (set by the loader).
  std::string FullPath;
  std::string MyName;
  // The project file's "Startup" value as written, without its quotes
  // ("Sub Main", "frmMain"; "" without a Startup line). Set by the loader.
  std::string Startup;
  // Durations as hh:mm:ss: the last load with its structure pass, the last
  // call analysis, the last build of the project tree.
  std::string TimeForStructure;
  std::string TimeForCalls;
  std::string TimeForTree;
  // Physical line totals of every module entry read.
  long AnzCodeZeilen = 0;
  long AnzCommentZeilen = 0;
  long AnzBlankZeilen = 0;
  // Form and Module entries read whose module did not enter the project: a
  // file that is missing, no file, unreadable or empty, or a module whose
  // name an earlier entry took. Each was reported (a question or an error).
  long SkippedEntries = 0;
  // The project file's Class and UserControl entries: counted, never
  // loaded, so nothing in them is analysed.
  long ClassEntries = 0;
  long UserControlEntries = 0;

  // Module objects by kind, each under its CodePath, in loading order.
  clsCollection<clsModul>* Modules() { return &modules_; }
  clsCollection<clsModul>* Formulare() { return &formulare_; }
  clsCollection<clsModul>* Klassenmodule() { return &klassenmodule_; }
  clsCollection<clsModul>* UserControls() { return &userControls_; }
  // The implicit global variable of each form, by MyName.
  clsCollection<clsVariable>* FormVars() { return &formVars_; }

  // Project-wide public objects, by MyName; the first of a name holds the
  // entry. Property procedures and the variables of forms and classes are
  // not among them.
  clsCollection<clsProzedur>* MyProcs() { return &myProcs_; }
  clsCollection<clsProzedur>* Public_Sub() { return &publicSub_; }
  clsCollection<clsProzedur>* Public_Function() { return &publicFunction_; }
  clsCollection<clsVariable>* MyVars() { return &myVars_; }
  clsCollection<clsType>* myTypes() { return &myTypes_; }
  clsCollection<clsEnum>* myEnums() { return &myEnums_; }
  // Created empty and never filled.
  clsCollection<clsType>* Public_Type() { return &publicType_; }
  clsCollection<clsVariable>* Public_Variable() { return &publicVariable_; }
  // Component and reference libraries (clsTypeLib), by code path; no
  // library is loaded, so both stay empty.
  clsCollection<clsCodeObject>* myProjectObjects() { return &myProjectObjects_; }
  clsCollection<clsCodeObject>* myProjectReferences() { return &myProjectReferences_; }
  // Scratch space of the chart builders (the checked modules, sorted).
  clsCollection<clsModul>* ChartSort() { return &chartSort_; }

  // ------------------------------------------------------------- lookups --
  // The module named by the code path's first word (Modules, Formulare,
  // Klassenmodule, UserControls, in this order); null when none.
  clsModul* GetModuleFromCodePath(const std::string& codePath);
  // The library named by the code path's first word (references before
  // components); null when none.
  clsTypeLib* GetTypeLibFromCodePath(const std::string& codePath);

  // Dead-code marking after loading and after the call analysis; marks
  // nothing (the dead-objects report finds uncalled objects itself).
  void Tote_Untote_Kennzeichnen() {}
  void Tote_Objekte_Markieren() {}

  // ------------------------------------ the project file (project_file.cpp)
  // Loads the project file FullPath: every Form and Module entry becomes a
  // module that is read, prepared and parsed; the line totals, the
  // conditional-compilation constants and the name are taken; then the
  // structure pass runs. Progress, yields and cancel (gAbbruch) go through
  // the outside interfaces. Run on gProjekt (the module reader files into
  // the open project).
  void Projekt_Laden();
  // The quoted text of the last "Name" line; "" without one or without file.
  std::string Get_ProjektName();
  // The quoted text of the last "Startup" line; "" without one.
  std::string Get_Startup();
  // True when proc is the procedure the project starts with: Sub Main of a
  // standard module when Startup is "Sub Main".
  bool IsStartupProc(const clsProzedur* proc) const;
  // The file path of a module entry as the project file writes it: the
  // project folder followed by the text after the entry's "=" (Form,
  // UserControl) or after its "; " (the rest), or that text alone when it
  // is a drive path (":\"). Nothing is resolved or folded here.
  std::string Get_Pfad_Aus_ModulEintrag(const std::string& projectFolder, const std::string& line);
  // Lines whose first word is exactly Form, Module, Class or UserControl /
  // "object" / "reference" in any letter case.
  long GetAnzahlModule();
  long GetAnzahlComponents();
  long GetAnzahlReferences();
  // One "CondComp" line's constants into gCondConsts from entry 3 on; the
  // table ends after them.
  void CondComps_Sammeln(const std::string& line);

  // --------------------------------------------------------- structure pass
  // Parses the procedure section of every standard module, form and class
  // module (in this order), one progress step and one yield per module;
  // stops when gAbbruch is set.
  void Alle_ModulStrukturen_Generieren();

  // Analysis drivers (drivers.cpp) ---------------------------------------
  // Clears the call data of every module (Modules, Formulare, Klassenmodule,
  // UserControls) and library, one progress step each; does not stop on
  // gAbbruch. When every clearing went through, the records are freed.
  void Remove_All_Calls();
  // The call analysis: clears gAbbruch, resets the analysis stopwatches,
  // then analyses every standard module and then every form, painting each
  // module's node white while it runs and green when done, one progress
  // step and one yield each; stops before the next module once gAbbruch is
  // set. Sets TimeForCalls and formats the stopwatches; a complete run ends
  // with the dead-code marking.
  void Who_Calls_Who();
  // End of analysis drivers -----------------------------------------------

  // Creation: the project keeps the object; the pointer stays valid until
  // the project is dropped.
  clsModul* NewModul();
  clsProzedur* NewProzedur();
  clsVariable* NewVariable();
  clsType* NewType();
  clsEnum* NewEnum();
  clsControl* NewControl();
  clsCall* NewCall();
  clsTypeLib* NewTypeLib();
  // Takes over a module created elsewhere.
  clsModul* Adopt(std::unique_ptr<clsModul> m);

  // Empties the record collections of every object the project made, also
  // of one that no module or project collection lists (the walks of the
  // clearing go by those collections), then frees every call record at once.
  // The last step of clearing the whole project's call data.
  void ReleaseCalls();

  // Gives back the pages at the end of every arena's last block that hold
  // no object yet (the end of loading, of the call analysis).
  void ReleaseUnusedArenaPages() noexcept;

  // Tears the project down: DestroyMe on every module and every object,
  // empties the project's collections and the global name tables
  // (gNameSpace, gCheckedObjects). Idempotent; the destructor runs it.
  void DestroyMe();

 private:
  template <class T>
  T* Keep(clsArena<T>& arena) {
    made_.push_back(nullptr);  // its place first: nothing to undo once the object stands
    try {
      T* raw = arena.New();
      made_.back() = raw;
      return raw;
    } catch (...) {
      made_.pop_back();
      throw;
    }
  }

  clsCollection<clsModul> modules_, formulare_, klassenmodule_, userControls_;
  clsCollection<clsVariable> formVars_;
  clsCollection<clsProzedur> myProcs_, publicSub_, publicFunction_;
  clsCollection<clsVariable> myVars_;
  clsCollection<clsType> myTypes_;
  clsCollection<clsEnum> myEnums_;
  clsCollection<clsType> publicType_;
  clsCollection<clsVariable> publicVariable_;
  clsCollection<clsCodeObject> myProjectObjects_, myProjectReferences_;
  clsCollection<clsModul> chartSort_;

  // Whether m stands in one of the four module collections.
  bool Holds(const clsModul* m);
  // The project file's constants (every "CondComp" line, in file order).
  void CondComp_Init();
  // The progress bar of the running operation: ProgressStart sets its
  // maximum and value 0; Progressiere_mal advances it by one while it is
  // below the maximum the bar has (the window's own stepping).
  void ProgressStart(long max);
  void Progressiere_mal();
  // The animation of loading, the structure pass and the call analysis:
  // 720 x 750 twips standing on the right end of the bar, played when its
  // file is there.
  void PlayAnimationOverBar(const char* trace);

  // What the project made. Code objects and call records come from arenas
  // of their class (made in blocks, freed all at once); made_ lists the
  // code objects in the order made, for DestroyMe. No destructor of a model
  // object touches another object, so they free in any order.
  std::vector<std::unique_ptr<clsModul>> ownedModules_;
  clsArena<clsProzedur> procs_;
  clsArena<clsVariable> vars_;
  clsArena<clsType> types_;
  clsArena<clsEnum> enums_;
  clsArena<clsControl> controls_;
  clsArena<clsTypeLib> typeLibs_;
  std::vector<clsCodeObject*> made_;
  clsArena<clsCall> calls_;
  bool destroyed_ = false;
};

// The open project, or null while none is open.
extern clsProjekt* gProjekt;

// Tears down and frees the open project (if any), then opens an empty new
// one as gProjekt.
clsProjekt* NewProject();
// Tears down and frees the open project; gProjekt becomes null.
void CloseProject();
