#pragma once
// clsModul: one source module of the analysed project (form, standard
// module, class module or user control). It owns the module's text as read
// and as a lower-case working copy, the per-character flags, the token
// records, the section boundaries, the line counts and the collections of
// everything the parsers find in it, and its private name space.
//
// Positions into the text are 1-based; ModulText and ModulTextOrg always have
// the same length, so a position means the same character in both.
//
// Operations live in several source files; each block below names its topic.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/codeobject.h"
#include "core/collection.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/namespace.h"

class clsProzedur;
class clsVariable;
class clsType;
class clsEnum;
class clsControl;
class clsCall;
class clsStatement;
struct StatementLine;

// One token of the module's code: a stretch of ModulText and the number of
// the statement it belongs to. Element 0 of the token array holds no token
// and stays {0, 0, 0}.
// 32-bit fields: a module's positions stay far below 2^31, and a token
// array of a large project is a third smaller.
struct TokenRecord {
  std::int32_t Start = 0;        // 1-based position of the first character
  std::int32_t Length = 0;       // number of characters
  std::int32_t StatementNr = 0;  // statement number, from 1
};

// The flags of one character position, packed into one byte (there is one
// per character of every module). A trivial type: CharFlags{} and the
// arrays' value-initialised elements are all false, and filling an array
// is one memset.
struct CharFlags {
  bool IsString : 1;    // inside a string literal, quotes included
  bool IsComment : 1;   // inside a comment
  bool NotCompile : 1;  // excluded from compilation (and closing quotes)
};
static_assert(sizeof(CharFlags) == 1);
static_assert(std::is_trivial_v<CharFlags>);

// One directive line of an #If chain.
struct CondCompilePart {
  std::string Keyword;  // "if", "elseif", "else" or "end if"
  bool IsTrue = false;  // the part is compiled
  long Start = 0;       // position of the directive's "#"
  long LineEnd = 0;     // position of the CR ending its logical line, 0 if none
  long Level = 0;       // nesting depth of the chain, 1 for the outermost
};

// A run of positions that is not compiled, both ends included.
struct CondCompileRange {
  long Start = 0;
  long End = 0;
};

// Number of live module objects (the statistics box shows it).
extern long gInstancesModul;

// What a scan of a module's procedures found, in order (see
// clsModul::ScanCallsAhead; defined with the call analysis).
struct CallScan;
// Which objects may-be calls go to (see MayBeScopeOn; defined with the call
// analysis).
enum class MayBeScope : char;

class clsModul : public clsCodeObject {
 public:
  clsModul();
  ~clsModul() override;

  // ---------------------------------------------------------------- data --

  // Token array, element 0 empty; written by the tokenizer.
  std::vector<TokenRecord> Tokens;

  std::string FullPath;     // full path of the module file
  std::string ModulTyp;     // "module", "class", "form" or "usercontrol"
  // Lower-case working copy; every search runs on it. The call analysis
  // lets it go when it is done with the module; the search of a
  // procedure's local uses builds it again and keeps it.
  std::string ModulText;
  std::string ModulTextOrg; // the text as read, in its own letter case
  // A form whose own block is an MDI form (Begin VB.MDIForm): its own
  // events are MDIForm_Load and the like. Set by Controls_Lesen.
  bool IsMDIForm = false;
  // The interfaces named by the module's Implements statements, lower
  // case, the last "."-part of each (their procedures are handlers:
  // ISubclass_WindowMsg). Set by Analyse_BereichVar.
  std::vector<std::string> ImplementsNames;

  // Len(ModulText) at the time of the pre-pass; upper bound of CharFlag.
  long ModulTextLen = 0;

  // Section starts (written by the section pass; read-only for others).
  long BeginnVarBereich = 1;
  long BeginnProcBereich = 0;
  long TokNrBeginnVarBereich = 0;
  long TokNrBeginnProcBereich = 0;

  // The last selection in the code view, in module-text positions.
  long SelStart = 0;
  long SelLength = 0;

  // Conditional-compilation working tables. Element 0 of each is no entry:
  // CondConsts[0] is empty, CondCompileParts[0] is {"", false}, and
  // CondCompileRanges[0] is {0, 0} from creation on (so position 0 is
  // always not compiled). The count of each table is size() - 1.
  std::vector<CondConst> CondConsts;
  std::vector<CondCompilePart> CondCompileParts;
  std::vector<CondCompileRange> CondCompileRanges;

  // The file's last-modified time when it was read.
  std::chrono::system_clock::time_point DateLastModified{};

  // Per position 0..ModulTextLen: string, comment, not-compiled flags.
  std::vector<CharFlags> CharFlag;

  // Physical line counts of the file.
  long AnzLineBlank = 0;
  long AnzLineComment = 0;
  long AnzLineCode = 0;

  // ---------------------------------------------------------- collections --
  // Keyed by CodePath: the procedure collections and the variables by
  // access. Keyed by MyName: MyVars, types, enums, controls. Keyed by call
  // number: the call-record collections. The first object under a key wins.

  clsCollection<clsProzedur>* Public_Sub() { return &Public_Sub_; }
  clsCollection<clsProzedur>* Private_Sub() { return &Private_Sub_; }
  clsCollection<clsProzedur>* Public_Function() { return &Public_Function_; }
  clsCollection<clsProzedur>* Private_Function() { return &Private_Function_; }
  clsCollection<clsProzedur>* Private_Property() { return &Private_Property_; }
  clsCollection<clsProzedur>* Public_Property() { return &Public_Property_; }
  clsCollection<clsVariable>* Public_Variablen() { return &Public_Variablen_; }
  clsCollection<clsVariable>* Private_Variablen() { return &Private_Variablen_; }
  clsCollection<clsType>* Private_Type() { return &Private_Type_; }
  clsCollection<clsType>* Public_Type() { return &Public_Type_; }
  clsCollection<clsEnum>* Private_Enum() { return &Private_Enum_; }
  clsCollection<clsEnum>* Public_Enum() { return &Public_Enum_; }
  clsCollection<clsProzedur>* MyProcs() { return &MyProcs_; }
  clsCollection<clsVariable>* MyVars() override { return &MyVars_; }
  clsCollection<clsType>* myTypes() { return &myTypes_; }
  clsCollection<clsEnum>* myEnums() { return &myEnums_; }
  clsCollection<clsControl>* MyControls() { return &MyControls_; }
  CallCollection* CallsInDeclarations() { return &CallsInDeclarations_; }
  CallCollection* CalledByAll() override { return &CalledByAll_; }
  clsCollection<clsCodeObject>* Ref_ProjectObjects() { return &Ref_ProjectObjects_; }
  CallCollection* UsedByAll() override { return &UsedByAll_; }
  CallCollection* UsesAll() override { return &UsesAll_; }
  clsCollection<clsCodeObject>* MyEvents() { return &MyEvents_; }

  // ------------------------------------------------ names and identity --

  // Sets myNameOrg / CodePathOrg to the name as written and MyName /
  // CodePath to its lower-case form.
  void SetModulName(const std::string& nameOrg);

  std::string GetImageKey() const override;

  // Breaks the module's links; idempotent.
  void DestroyMe() override;

  // ------------------------------------------------- private name space --

  // Files obj under its MyName; the first object of a code path stays.
  void AddTo_PrivNameSpace(clsCodeObject* obj);
  // Takes obj out of its entry; the entry stays, also when empty.
  void RemoveFrom_PrivNameSpace(clsCodeObject* obj);
  const clsNameSpace& PrivNameSpace() const { return privNameSpace_; }

  // The object of this module's private name space whose CodePath equals
  // codePath exactly (first in filing order), the module itself for its own
  // MyName, else null.
  clsCodeObject* Get_Object_From_CodePath(const std::string& codePath);

  // ------------------------------------------- reading the module file --
  // (modul_read.cpp)

  // Reads FullPath into ModulTextOrg (line ends made CR LF, a final line
  // end added) and ModulText, takes the file date and the module's names
  // from its VB_Name attribute (or the file name). A missing file asks
  // whether to stop loading (sets gAbbruch) and leaves the module empty;
  // an empty file and a file of UTF-16 text are reported (an error naming
  // the file) and leave it empty too.
  void Read_MyCodeName();
  // The names from the text already read (Read_MyCodeName's last step).
  void Read_ModulName();
  // Reads FullPath into ModulTextOrg and ModulText as Read_MyCodeName does,
  // for a helper thread that reads ahead of the loader: no question, no
  // message, no names. Answers false for a missing, unreadable or empty
  // file and for UTF-16 text (the loader then reads the module itself and
  // says what is wrong).
  bool Read_TextAhead() noexcept;
  // Counts the physical code, comment and blank lines of the text.
  void Modul_Zeilen_Lesen();

  // ------------------------------------------------------ character flags --
  // (charflags.cpp)

  // Mark comments, then string literals, in CharFlag (which must span
  // 0..Len(ModulText); it is grown when shorter). Only ever set flags.
  void Comments_Initialisieren();
  void Strings_Initialisieren();

  // The flags of one position; outside 0..size-1 raises error 9.
  bool PosIsString(long pos) const { return Flag(pos).IsString; }
  bool PosIsComment(long pos) const { return Flag(pos).IsComment; }
  bool PosNotCompile(long pos) const { return Flag(pos).NotCompile; }
  bool PosNotCode(long pos) const {
    const CharFlags& f = Flag(pos);
    return f.IsString || f.IsComment || f.NotCompile;
  }

  // ----------------------------------------- logical lines, text slices --
  // (logical_lines.cpp) A logical line is a physical line with the lines
  // joined to it by a trailing " _".

  // Position of the CR ending the logical line holding pos; 0 when none.
  long Get_VBZeilenEnde(long pos) const;
  // Position of the first character of the logical line holding pos (a
  // position on an LF belongs to the next line).
  long Get_VBZeilenBeginn(long pos) const;
  // The same; 0 for a pos below 1.
  long Get_VBZeilenBeginn_Safe(long pos) const;
  // Start, length and text (ModulText / ModulTextOrg) of the logical line
  // holding pos, without its final line end. A line that no line break
  // ends runs to the end of the text.
  void Get_VBZeile_Nach_Pos(long pos, long& start, long& length, std::string& text) const;
  void Get_VBZeile_Nach_Pos_Org(long pos, long& start, long& length, std::string& text) const;
  void Get_VBZeile_Nach_Pos_Safe(long pos, long& start, long& length, std::string& text) const;
  // The bounds of the logical line around positions met in rising order.
  // A scan that meets many positions on one line (every "#" or apostrophe
  // of a line) searches the line's bounds once, not once per position.
  struct LineBounds {
    long start = 0;  // first position, as Get_VBZeilenBeginn; 0: no line yet
    long end = 0;    // as Get_VBZeilenEnde: the CR ending the line, 0 when none
    // pos lies on the line (its ending CR included).
    bool Holds(long pos) const { return start > 0 && pos >= start && (end == 0 || pos <= end); }
    // Its characters without the final line end, in a text of textSize
    // characters (a last line without a line end runs to the text's end).
    long Length(std::size_t textSize) const {
      const long stop = end == 0 ? static_cast<long>(textSize) + 1 : end;
      return stop > start ? stop - start : 0;
    }
  };
  // Moves line to the logical line holding pos (1 or more); true when pos
  // lies on another line than the one line held.
  bool Get_VBZeile_Bounds(long pos, LineBounds& line) const;
  // The text (ModulText) of such a line without its final line end, as
  // Get_VBZeile_Nach_Pos gives it; valid while ModulText is unchanged.
  std::string_view Get_VBZeile_Text(const LineBounds& line) const;
  // The logical line the last statement was taken from, prepared
  // (clsStatement): the statements on one line share it, so a line of
  // thousands of statements is read once. Any thread may ask.
  std::shared_ptr<const StatementLine> LastStatementLine() const;
  void KeepStatementLine(std::shared_ptr<const StatementLine> line) const;
  // The characters start .. end - 1 of ModulTextOrg ("" for a library
  // class) / of ModulText.
  std::string Get_StringOrg(long start, long end) const;
  std::string Get_String(long start, long end) const;

  // ------------------------------------------------------- word searches --
  // (word_search.cpp) word is lower case; results are positions, 0 when
  // nothing is found.

  // Whole word, forward from start + 1, anywhere in the text.
  long Suche_GanzesWort_Im_Text(long start, const std::string& word) const;
  // Whole word, forward from start + 1, in code only, not after "!".
  long Suche_GanzesWort_Im_Code(long start, const std::string& word) const;
  // A called name, forward from start itself, in code only: not after "="
  // (but after ":=") or "!". wordLen receives the word's length. With last
  // above 0 only names starting at or before last are found, and the scan
  // stops there.
  long Suche_CallWort_Im_Code(long start, const std::string& word, long& wordLen, long last = 0) const;
  // A called name lying wholly at or before start, searching backwards.
  long Suche_CallWort_Im_Code_Rev(long start, const std::string& word) const;
  // The next call of word from start: its position, the whole dotted
  // expression that calls it (completed with the object of the enclosing
  // With block when it begins with "."), the statement around it, and the
  // With object and its position where one was used. last as for
  // Suche_CallWort_Im_Code.
  long Suche_CallWort(const std::string& word, long start, std::string& expression,
                      std::unique_ptr<clsStatement>& statement, long& withPos,
                      std::string& withObject, long last = 0);

  // --------------------------------------------- With and type lookups --
  // (with_lookup.cpp)

  // The object expression of the With block open at pos (lower case);
  // withPos receives its position. "" and withPos unchanged when none.
  std::string Get_WithObject(long pos, long& withPos);
  // The first type or enumeration of this module's private name space
  // filed under name; null when there is none. asker plays no part.
  clsCodeObject* Get_Typ_AusNameM(const clsCodeObject* asker, std::string_view name) const;

  // ----------------------------------------- pre-pass and form controls --
  // (Modul_Einlesen, Modul_Aufbau_Lesen, Controls_Lesen, ...: other files)

  // ------------------------------------ Conditional compilation and tokens --
  // (CondCompile_Initialisieren, Analyse_Parsen, section starts, ...)

  // ------------ Conditional compilation, tokens, sections, pre-pass ------
  // (condcomp.cpp, tokenizer.cpp, sections.cpp, prepass.cpp)

  // The lexical pre-pass, in this order: the flag array sized to the text
  // (all flags false), comments, strings, conditional compilation, tokens,
  // procedure section, declarations section, and, when the text has a line
  // end after its first character, the line counts.
  void Modul_Aufbau_Lesen();

  // Conditional compilation: reads the #Const lines and the #If chains,
  // evaluates the conditions and marks NotCompile every position of a part
  // that is not compiled, of every directive line and of every Attribute
  // line (and position 0). The range list stays; the constant table and
  // the part list are emptied afterwards.
  void CondCompile_Initialisieren();
  // The module's #Const lines into CondConsts (element 0 empty), in text
  // order, wherever they stand: the name up to the first "=", the value the
  // rest of the line (an "=" in it compares). A line without "=" is
  // reported and keeps an empty value.
  void CondCompile_ModulKonstanten();
  // Appends one range per Attribute line (up to its CR).
  void CondCompile_Add_Attributes();
  // Removes range nr (1..count) from the range list.
  void CondCompile_Delete(long nr);

  // The tokenizer: replaces Tokens (element 0 empty) with the tokens of the
  // code from BeginnVarBereich on, each with its statement number, and
  // completes the comment and string flags. Timed by gTimerTypAusName.
  void Analyse_Parsen();

  // Procedure section: TokNrBeginnProcBereich and BeginnProcBereich from the
  // first procedure header (at its earliest access or Static / Friend
  // word); the last token and the text length when there is none.
  void Analyse_GetBeginnProcBereich();
  // Declarations section: TokNrBeginnVarBereich and BeginnVarBereich, the
  // first token after a form's, user control's or class's header block and
  // after stray Attribute statements; at least 1.
  void Analyse_GetBeginnVarBereich();

 private:
  void CondCompile_IFs_lesen();
  // sameLevelNext[i]: the next part of part i's level, 0 when none.
  void CondCompile_IFBlock_Klar(long nr, const std::vector<long>& sameLevelNext);
  // stop: the first later part of the same or an enclosing level, 0 when none.
  void CondCompile_IFPart_UnterebenenAus(long nr, long stop);
  void CondCompile_IfPart_Integrieren(long nr);
  long CondCompile_Next_TruePartNr(long nr) const;
  long CondCompile_Next_PartNr_ProEbene(long nr) const;
  long CondCompile_Prev_PartNr_ProEbene(long nr) const;

 public:
  // ------------ end of: Conditional compilation, tokens, sections, pre-pass

  // -------------------------------------------------------- Registration --
  // (Add_Proc, Add_Var, Add_Type, Add_Enum, ...)

  // Registration and model links (src/model/registration.cpp) ------------
  // Each parser hands every object it made to one of these; they file it in
  // this module's collections and private name space and, when public, in
  // the project's collections (the first object of a name holds the entry)
  // and the global name space. A key already taken is left as it is.
  void Add_Proc(clsProzedur* proc);
  void Add_Var(clsVariable* var);
  void Add_Type(clsType* typ);
  void Add_Enum(clsEnum* enm);
  // End of registration and model links ----------------------------------

  // ------------------------------------------------------------- Parsers --
  // (Analyse_BereichVar, Analyse_BereichProc, Analyse_Read..., ...)

  // Reading driver and parsers ------------------------------------------
  // (modul_einlesen.cpp, controls_lesen.cpp, model/parse_decl.cpp,
  // model/parse_proc.cpp)

  // The reading driver, run once per module after Read_MyCodeName: the
  // pre-pass, the form controls, filing in the global name space, the
  // implicit objects (Me, UserControl), the declarations section and the
  // entry in the project's collection for the module's kind. Does nothing
  // for an empty text. A module whose code path the project already holds
  // is read but registered nowhere.
  void Modul_Einlesen();
  // Set by Modul_Einlesen when the project already held a module under this
  // code path: such a module is registered nowhere and its parsers create
  // nothing, so nothing of it outlives the project.
  bool CodePathTaken = false;
  // Set when the lexical pre-pass has already run on the text read (a
  // helper thread read the module ahead): Modul_Einlesen then skips it.
  bool PrepassDone = false;
  // The controls of a form's or user control's header block (the lines
  // before the declarations section) into MyControls.
  void Controls_Lesen();
  // Parses the declarations section (variables, constants, types,
  // enumerations, Declare statements, events).
  void Analyse_BereichVar();
  // Parses the procedure section: procedures, their arguments and locals.
  void Analyse_BereichProc();
  // The statement readers. tokNr holds the number of the statement's first
  // token on entry and the number of the last token the reader dealt with
  // on return (never less than on entry); the caller goes on after it.
  void Analyse_ReadVars(long& tokNr);     // Dim / Private / Public / Global
  void Analyse_ReadConst(long& tokNr);    // Const
  void Analyse_ReadType(long& tokNr);     // Type ... End Type
  void Analyse_ReadEnum(long& tokNr);     // Enum ... End Enum
  void Analyse_ReadDeclare(long& tokNr);  // Declare Sub / Function
  // A procedure header with its arguments, body locals and end, or an
  // Event declaration.
  void Analyse_ReadProc(long& tokNr);
  // Writes the structure report FullPath + " Structure.txt"
  // (analysis/report_structure.cpp); false when it could not be written.
  bool AnalyseErgebnisStructure();
  // End of reading driver and parsers ------------------------------------

  // ------------------------------------ Teardown, refresh and text shift --
  // (analysis/modul_teardown.cpp; DestroyMe is declared above.)

  // A refresh of changed modules runs, per module, in this order:
  // CopyExternCalledBy keeps the records that reach the module from modules
  // that are not among `changed` (keyed by code path); CleanForRefresh drops
  // every record that touches the module (its own CalledByAll stays); the
  // module is read and analysed again; CopyAndNowPasteCalledBy re-creates
  // the kept records against the members found again by code path.
  using clsCodeObject::CopyExternCalledBy;
  void CopyExternCalledBy(const ModulCollection& changed);
  void CleanForRefresh() override;
  void CopyAndNowPasteCalledBy();
  // The kept records of a running refresh; null outside one.
  std::unique_ptr<CallCollection> ExternCalledBy;

  // Moves the stored declaration positions and the not-compiled ranges as
  // if the text between start and end had been cut out; the text itself
  // stays as it is.
  void TextChanged(long start, long end);

  // Entry points of dead-code marking; they mark nothing.
  void Tote_Kennzeichnen() {}
  void UnTote_Kennzeichnen() {}
  // ----------------------------- end of: Teardown, refresh and text shift --

  // ---------------------------------------------- Call analysis, reports --
  // (Analyse_Calls..., Remove_All_Calls, AnalyseErgebnis..., ...)

  // Call analysis and clearing ---------------------------------------------
  // (analysis/resolve.cpp, calls_decl.cpp, calls_proc.cpp, maybe_calls.cpp,
  // clearing.cpp; the free lookups are in analysis/call_analysis.h)

  // The first object of this module's private name space filed under name
  // that fits the access mode (0 call, 1 read, 2 let, 3 set): a variable
  // that is no type element, a control, or a procedure whose kind fits.
  // Null when none.
  clsCodeObject* Get_Object_Aus_NameM(std::string_view name, long mode) const;
  // The module's call analysis: the declarations section, then every
  // procedure; ModulText is emptied afterwards (the lower-case copy is built
  // again from ModulTextOrg when it is missing at the start).
  void Analyse_Calls();
  // The same in two halves, the first for a helper thread.
  // ScanCallsAhead walks every procedure as Analyse_CallsProcBereich does
  // but only looks up: it makes no record, asks no window and changes no
  // collection, and keeps what it found in order. False when anything
  // went wrong on the way (the scan is then of no use). Analyse_Calls with
  // the scan makes the records from it, in the order and with the messages
  // the walk would have made them.
  bool ScanCallsAhead(CallScan& scan) const noexcept;
  void Analyse_Calls(const CallScan* scan);
  // Constants named in defining expressions and types named after "as",
  // from token first to token last of the declarations section.
  void Analyse_CallsVarBereich(long& first, long& last);
  // Analyse_CallsProc for every procedure of MyProcs.
  void Analyse_CallsProc(clsProzedur* proc);
  void Analyse_CallsProcBereich();
  // May-be calls of the member name (access mode, position) from proc: the
  // fitting members of forms, classes, user controls, types and controls,
  // as far as the scope admits them (none for MayBeScope::None).
  void Analyse_SetMayBeCalls(clsProzedur* proc, std::string_view name, long mode, long pos, MayBeScope scope);
  // The tokens of a procedure as selections of its view (positions relative
  // to its DeclareStart), marked alternately, for showing the tokenizer's
  // cut.
  struct TokenMark {
    long SelStart = 0;
    long SelLength = 0;
    bool Marked = false;
  };
  std::vector<TokenMark> ProcSelectTokens(const clsProzedur* proc) const;
  // Empties every call-record collection of the module and its members,
  // resets the dead marks and LocalCallsChecked, paints the module's node
  // white.
  void Remove_All_Calls();
  // Deletes the module's variable declarations from the working text.
  void DeleteMe();
  // Files the library in Ref_ProjectObjects (and the module in the
  // library's Ref_Forms) when the text names its TypeLibID on an "Object"
  // line.
  void Who_Uses_ProjectObject(clsTypeLib* lib);
  // end of: Call analysis and clearing --------------------------------------

  // Calls and dead-objects reports -------------------------------------------
  // (analysis/report_calls.cpp, analysis/report_deaths.cpp; the commands are
  // in analysis/reports.h)

  // Writes the calls report FullPath + " Calls.txt" (replacing it): every
  // type and enumeration with its members, every variable, constant,
  // control and procedure, each with the call records that reach it. The
  // source lines are cut from the callers' ModulTextOrg. False when the
  // report could not be written.
  bool AnalyseErgebnisCalls();
  // Appends the module's block of uncalled objects to the project's
  // gProjekt->FullPath + " Deaths.txt", which must exist (it is not
  // created here); nothing when every object is called.
  void AnalyseErgebnisDeaths();
  // end of: Calls and dead-objects reports -----------------------------------

  // External dependency counts ---------------------------------------------
  // (analysis/dependencies_extern.cpp) Both only read the call records
  // (kinds 1 and -1) that the call analysis left; each record counts 1.

  // Records that reach the module from another module: its variables,
  // procedures, type elements and enumeration members (each member once),
  // the module itself by its name, and its controls. The calling
  // procedure's module, or for a use in a declarations section the calling
  // module, must be another module.
  long DependenciesExtern_CalledBy_Count();
  // Records made by the module's procedures and its declarations section
  // whose target is another module, an object of another module, or an
  // object of a library. A record between two modules thus counts once at
  // each end: over the modules, both counts sum to the same.
  long DependenciesExtern_Calls_Count();
  // end of: External dependency counts -------------------------------------

 private:
  void Initialisieren();
  // The file into ModulTextOrg with CR LF line ends (raises when it cannot
  // be read, or when it is UTF-16 text: then the text is left empty), and
  // the lower-case copy into ModulText.
  void ReadText();
  void LowerText();
  const CharFlags& Flag(long pos) const {
    if (pos < 0 || static_cast<std::size_t>(pos) >= CharFlag.size())
      Raise(vberr::OutOfRange, "Subscript out of range");
    return CharFlag[static_cast<std::size_t>(pos)];
  }
  // One comment scan's place: the logical line it is on and the quotes of
  // that line counted up to (not including) position counted.
  struct CommentScan {
    LineBounds line;
    long counted = 0;
    long quotes = 0;
  };
  void MarkCommentFrom(long p, CommentScan& scan);

  mutable std::mutex statementLineLock_;
  mutable std::shared_ptr<const StatementLine> statementLine_;

  clsCollection<clsProzedur> Public_Sub_, Private_Sub_, Public_Function_, Private_Function_,
      Private_Property_, Public_Property_;
  clsCollection<clsVariable> Public_Variablen_, Private_Variablen_;
  clsCollection<clsType> Private_Type_, Public_Type_;
  clsCollection<clsEnum> Private_Enum_, Public_Enum_;
  clsCollection<clsProzedur> MyProcs_;
  clsCollection<clsVariable> MyVars_;
  clsCollection<clsType> myTypes_;
  clsCollection<clsEnum> myEnums_;
  clsCollection<clsControl> MyControls_;
  CallCollection CallsInDeclarations_, CalledByAll_;
  clsCollection<clsCodeObject> Ref_ProjectObjects_;
  CallCollection UsedByAll_, UsesAll_;
  clsCollection<clsCodeObject> MyEvents_;

  clsNameSpace privNameSpace_;
  // Code path -> the objects filed under it, each with its place in the
  // walk order of the name space (entry number, filing number), so that a
  // lookup by code path answers without walking the name space.
  struct PathSlot {
    long entryNr;
    unsigned long long seq;
    clsCodeObject* obj;
  };
  std::unordered_map<std::string, std::vector<PathSlot>> pathIndex_;
  std::unordered_map<std::string, long> entryNr_;  // entry name -> number
  unsigned long long pathSeq_ = 0;
  bool pathIndexDirty_ = false;
  unsigned long long pathIndexGeneration_ = 0;
  bool PathIndexCurrent() const;
  void RebuildPathIndex();
  bool destroyed_ = false;
};
