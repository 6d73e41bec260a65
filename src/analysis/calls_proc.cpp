// The call analysis of a module: its declarations section, then every
// procedure, whose tokens are walked once from left to right. A small state
// per statement (bracket depth, the object reached at each depth, whether a
// "." stands before the next name, the access mode of the next name) lets
// every name be resolved and recorded as a Really call, as may-be calls, or,
// after "as", as a type use.
//
// The same walk finds the uses of a procedure's own arguments and locals
// (clsProzedur::Check_ProcVars_Calls, when the procedure is first shown):
// a name is one of them in exactly the places where the analysis would
// look up a module-level variable of that name.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/call_analysis.h"
#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "core/stopwatch.h"
#include "core/text1252.h"
#include "core/walk_steps.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/parse_tokens.h"

namespace {

// Words that are never resolved as names (unless they follow a "."): VB6
// reserves them. The parameter modifiers and AddressOf are reserved words
// that name nothing either. Words that VB6 reads as keywords in one place
// only and takes as names everywhere else are not among them: those of the
// Open statement's mode clause (Output, Append, Binary, Random, Access,
// Read: see IsOpenWord), and Step, Load and Unload (see
// ProcScan::KeywordHere).
bool IsKeyword(std::string_view w) {
  if (w.size() < 2) return false;
  switch (w[0]) {
    case 'a': return w == "as" || w == "addressof";
    case 'b': return w == "byval" || w == "byref";
    case 'c': return w == "case" || w == "call";
    case 'd': return w == "do" || w == "dim";
    case 'e': return w == "elseif" || w == "else" || w == "end" || w == "exit" || w == "each";
    case 'f': return w == "for" || w == "function" || w == "false";
    case 'g': return w == "goto" || w == "get" || w == "gosub";
    case 'i': return w == "if" || w == "is" || w == "input";
    case 'l': return w == "loop" || w == "let";
    case 'n': return w == "next" || w == "nothing" || w == "not";
    case 'o': return w == "open" || w == "optional";
    case 'p': return w == "preserve" || w == "property" || w == "paramarray";
    case 'r': return w == "resume" || w == "redim" || w == "raiseevent";
    case 's': return w == "select" || w == "set" || w == "sub";
    case 't': return w == "then" || w == "true" || w == "to";
    case 'u': return w == "until";
    case 'w': return w == "while" || w == "with";
    default: return false;
  }
}

// The words of an Open statement's mode clause, from its For to its As
// (Open f For Binary Access Read Write Lock Read As #1): keywords there,
// names everywhere else, when VB6 accepts them as names at all.
bool IsOpenWord(std::string_view w) {
  return w == "input" || w == "output" || w == "append" || w == "binary" || w == "random" || w == "access" ||
         w == "read" || w == "write" || w == "shared" || w == "lock";
}

// Words after which the next name is an operand, read or written but never
// called: ReDim gList(10), Load gFrm, Unload gFrm, Next gI, Input #gF, ...
bool TakesOperand(std::string_view w) {
  return w == "open" || w == "get" || w == "redim" || w == "load" || w == "unload" || w == "next" || w == "input";
}

// Words after which a ".name" inside a With block is read from the With
// object (the "." opens an operand of its own; #.FileNum is a file number).
bool OpensOperand(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      ",", "=", "+", "-", "*", "/", "&", "<", ">", "<=", ">=", "(", "and", "or", "xor",
      "if", "elseif", "while", "until", "case", "load", "unload", "not", "#"};
  for (std::string_view k : kWords)
    if (w == k) return true;
  return false;
}

bool IsOperator(std::string_view w) {
  return w == "+" || w == "-" || w == "*" || w == "/" || w == "\\" || w == "^" || w == ":" || w == ":=" ||
         w == "<" || w == ">" || w == "<=" || w == ">=" || w == "<>" || w == ";";
}

// VB's own objects that a program uses without declaring them. A member
// right after one of them (App.hInstance, Screen.ActiveForm, Err.Number,
// Debug.Print, Printers(i).Width) is VB's, never one of the project's; what
// that member answers is not known, but for the form and the control that
// Screen hands back (Screen.ActiveForm, Screen.ActiveControl). Forms(i) is
// a form of the project, so of Forms only a member of the collection itself
// (Forms.Count) is VB's.
bool IsVbObject(std::string_view w) {
  static constexpr std::string_view kWords[] = {"app",      "clipboard", "debug",    "err",   "forms",
                                                 "licenses", "printer",   "printers", "screen"};
  for (std::string_view k : kWords)
    if (w == k) return true;
  return false;
}

// VB's own libraries, named in front of their members: VB.Screen,
// VBA.Left(s, 1), VBA.Err.Number.
bool IsVbLibrary(std::string_view w) { return w == "vb" || w == "vba"; }

// Words that stand between two operands, so that the next word begins one:
// after them a word is read as an operand, never as the end of one.
bool IsOperatorWord(std::string_view w) {
  static constexpr std::string_view kWords[] = {"to",  "and", "or",   "xor",    "not",       "mod",  "is",
                                                 "like", "eqv", "imp", "new",   "typeof", "addressof"};
  for (std::string_view k : kWords)
    if (w == k) return true;
  return false;
}

bool IsTypeChar(std::string_view w) {
  return w.size() == 1 && (w[0] == '$' || w[0] == '%' || w[0] == '!' || w[0] == '#' || w[0] == '@' || w[0] == '&');
}

// Whether the word w of the token before ends an operand: a name, a
// number, a string, a closing bracket or a type character after a name
// (For i = 1 To n Step 2, To f(n) Step 2, To n% Step 2).
bool EndsOperand(std::string_view w) {
  if (w.empty()) return false;
  if (w == ")") return true;
  if (IsTypeChar(w)) return w != "&";  // "&" also joins two strings
  const unsigned char c = static_cast<unsigned char>(w[0]);
  const bool operand = c == '"' || c == '[' || c == '_' || c == '.' || (c >= '0' && c <= '9') ||
                       (c >= 'a' && c <= 'z') || c >= 0x80;
  return operand && !IsOperatorWord(w);
}

// The words that end a look-ahead from the head of a statement wherever
// they stand, and those that end it at the look-ahead's own bracket depth
// only.
bool StopsLookAhead(std::string_view x) {
  return x == "to" || x == "then" || x == "while" || x == "until" || x == ":=";
}
bool StopsLookAheadAtDepth(std::string_view x) { return x == "." || x == "=" || x == ","; }


// A use of one of a procedure's own arguments or locals: the variable and
// the position of its name.
struct LocalUse {
  clsVariable* var;
  long pos;
};

// The walk over one procedure.
class ProcScan {
 public:
  // With steps, the walk only looks up and keeps the records to make in
  // steps (for a helper thread: nothing shared is changed, the window
  // system is not asked to breathe).
  ProcScan(clsModul& m, clsProzedur* proc, std::vector<CallStep, arena::PageAllocator<CallStep>>* steps = nullptr)
      : m_(m), proc_(proc), text_(m.ModulText), tokCount_(static_cast<long>(m.Tokens.size()) - 1), steps_(steps) {}
  // The walk that only collects the uses of the procedure's own arguments
  // and locals in uses: nothing else is looked up or recorded.
  ProcScan(clsModul& m, clsProzedur* proc, std::vector<LocalUse>* uses)
      : m_(m), proc_(proc), text_(m.ModulText), tokCount_(static_cast<long>(m.Tokens.size()) - 1), steps_(nullptr),
        locals_(uses) {}

  // Makes the record of a step, as the walk makes it.
  static void Make(clsModul& m, clsProzedur* proc, const CallStep& s) {
    switch (s.kind) {
      case CallStep::Really:
        MakeReally(proc, s.target, s.pos);
        break;
      case CallStep::EnumUse:
        Timer_Start(gTimerCallsProc);
        CallUseCreateEnum(static_cast<clsEnum*>(s.target), proc, calltype::Use, s.pos);
        Timer_Stop(gTimerCallsProc);
        break;
      case CallStep::TypeUse:
        Timer_Start(gTimerCallsProc);
        CallUseCreateFor(s.target, proc, calltype::Use, s.pos);
        Timer_Stop(gTimerCallsProc);
        break;
      case CallStep::MayBe:
        m.Analyse_SetMayBeCalls(proc, std::string_view(m.ModulText).substr(static_cast<std::size_t>(s.wordAt),
                                                                          static_cast<std::size_t>(s.wordLength)),
                                s.mode, s.pos, s.scope);
        break;
    }
  }

  void Run(const char* trace = "clsModul: Analyse_CallsProc") {
    const long first = proc_->DeclareStartTNr() < 1 ? 1 : proc_->DeclareStartTNr();
    endTok_ = proc_->DeclareEndTNr() - 1;
    if (endTok_ > tokCount_) endTok_ = tokCount_;
    argListStart_ = proc_->ArgListStart();
    // A failing token costs that token only.
    for (long t = first; t <= endTok_; ++t) {
      walksteps::Add(locals_ ? walksteps::kLocalUses : walksteps::kCallWalk);
      Trap(trace, [&] { t = Token(t); });
    }
  }

 private:
  // ------------------------------------------------------------ tokens --
  std::string_view Word(long t) const {
    if (t < 1 || t > tokCount_) return {};
    const TokenRecord& r = m_.Tokens[static_cast<std::size_t>(t)];
    if (r.Start < 1 || r.Length <= 0 || static_cast<std::size_t>(r.Start - 1) >= text_.size()) return {};
    return std::string_view(text_).substr(static_cast<std::size_t>(r.Start - 1), static_cast<std::size_t>(r.Length));
  }
  long Stmt(long t) const { return t >= 1 && t <= tokCount_ ? m_.Tokens[static_cast<std::size_t>(t)].StatementNr : -1; }
  long Start(long t) const { return t >= 1 && t <= tokCount_ ? m_.Tokens[static_cast<std::size_t>(t)].Start : 0; }
  // The character at a 1-based position; NUL outside the text.
  char CharAt(long pos) const {
    return pos >= 1 && static_cast<std::size_t>(pos) <= text_.size() ? text_[static_cast<std::size_t>(pos - 1)] : '\0';
  }
  // The character right after token t.
  char CharAfter(long t) const {
    if (t < 1 || t > tokCount_) return '\0';
    const TokenRecord& r = m_.Tokens[static_cast<std::size_t>(t)];
    return CharAt(r.Start + r.Length);
  }

  // ------------------------------------------------- per-depth tables --
  // What stands in front of a following ".": the object reached last, or
  // (with no object) what VB's own names tell of it.
  enum class Vb : char {
    No,       // nothing of VB's: the object, or nothing known
    Library,  // one of VB's libraries: VB, VBA
    Object,   // one of VB's objects (App, Screen, Err, ...), or a member of one
    Form,     // a form or control that VB hands back: Forms(i), Screen.ActiveForm
  };
  struct Front {
    clsCodeObject* obj = nullptr;
    Vb vb = Vb::No;
  };
  // What a name that no object of the project carries tells, by itself or
  // after one of VB's libraries (VB.Forms(0)): Forms followed by a bracket
  // is one of the forms, not the collection.
  Vb VbKindOf(long t, std::string_view w) const {
    if (IsVbLibrary(w)) return Vb::Library;
    if (w == "forms" && Word(t + 1) == "(" && Stmt(t + 1) == curStmt_) return Vb::Form;
    if (IsVbObject(w)) return Vb::Object;
    return Vb::No;
  }
  // The candidates of the may-be calls of a member not found on `on`:
  // none on VB's libraries and objects, those of a generic Form or Control
  // on a form VB hands back, else what the object in front tells.
  static MayBeScope ScopeOn(const Front& on) {
    switch (on.vb) {
      case Vb::Library:
      case Vb::Object: return MayBeScope::None;
      case Vb::Form: return MayBeScope::FormOrControl;
      case Vb::No: break;
    }
    return MayBeScopeOn(on.obj);
  }
  // What stands in front of the next "." after the member w of `on` was
  // found to be target: the member of a library is what its bare name
  // is; the form and control that Screen hands back are forms and controls.
  Front AfterMember(long t, std::string_view w, const Front& on, clsCodeObject* target) const {
    if (target || on.obj) return Front{target};
    if (on.vb == Vb::Library) return Front{nullptr, VbKindOf(t, w)};
    if (on.vb == Vb::Object && (w == "activeform" || w == "activecontrol")) return Front{nullptr, Vb::Form};
    return Front{};
  }
  // The tables always hold the entries 0..depth: only "(" deepens (and
  // resizes them), ")" never goes below 0, a new statement starts at 0.
  Front& Parent() { return parents_[static_cast<std::size_t>(depth_)]; }
  char& Member() { return members_[static_cast<std::size_t>(depth_)]; }
  void Deeper() {
    if (depth_ < 0) depth_ = 0;
    ++depth_;
    // Exactly the depths 0..depth: entries that remain keep their objects.
    parents_.resize(static_cast<std::size_t>(depth_) + 1, Front{});
    members_.resize(static_cast<std::size_t>(depth_) + 1, 0);
  }
  void Shallower() {
    // A surplus ")" leaves the depth at 0.
    if (depth_ > 0) --depth_;
  }

  // -------------------------------------------------------- With blocks --
  // Nested With blocks form a stack: a With statement pushes its object,
  // End With pops it. While the With statement itself is read, its own
  // entry is being built, so its expression is read against the block
  // around it.
  bool InsideWith() const { return isWith_ ? withStack_.size() >= 2 : !withStack_.empty(); }
  const Front& WithObject() const {
    return isWith_ ? withStack_[withStack_.size() - 2] : withStack_.back();
  }

  // ---------------------------------------------------------- the walk --
  // Whether token t is a line label: a name (no keyword) at the start of
  // its line, its statement's first token, right before a ":" (Retry:,
  // ErrHandler:). A name before ": " further on in a line is a statement
  // of its own (x = 1: Refresh: y = 2).
  bool LineLabel(long t, std::string_view w) const {
    if (Stmt(t - 1) == curStmt_) return false;
    const unsigned char c = static_cast<unsigned char>(w.front());
    if (!(c == '[' || (c >= 'a' && c <= 'z') || c >= 0x80) || IsKeyword(w)) return false;
    const TokenRecord& r = m_.Tokens[static_cast<std::size_t>(t)];
    const long after = r.Start + r.Length;
    if (CharAt(after) != ':' || CharAt(after + 1) == '=') return false;
    // Only blanks and tabs before it on its line.
    for (long p = r.Start - 1; p >= 1; --p) {
      const char b = CharAt(p);
      if (b == '\n') return true;
      if (b != ' ' && b != '\t') return false;
    }
    return true;
  }

  // Handles token t; answers the last token dealt with.
  long Token(long t) {
    std::string_view w = Word(t);
    if (w.empty()) return t;
    if (w[0] == '"') {  // a string literal
      Shift(w);
      return t;
    }
    const long stmt = Stmt(t);
    if (stmt != curStmt_) {
      NewStatement(stmt);
      headWord_ = w;
    }
    // The word after GoTo, GoSub or Resume is a line label: it names no
    // object.
    const bool label = labelNext_;
    labelNext_ = false;

    long last = t;
    if (LineLabel(t, w)) {  // a line label names no object
      Shift(w);
      return last;
    }
    if (w.front() == '[') {
      // [Name] is the identifier Name, whatever word it spells.
      w = parsetok::Bare(w);
      if (!Name(t, w, true)) {
        Shift(w);
        return last;
      }
    } else if (label && !IsNumericWord(w) && !IsKeyword(w)) {
      Shift(w);
      return last;
    } else if (w == "as" && depth_ == 0 && (openClause_ != OpenClause::None || headWord_ == "name")) {
      // Open ... As filenumber and Name oldpath As newpath: an operand
      // follows As, never a type.
      openClause_ = OpenClause::None;
      Member() = 0;
      mode_ = accessmode::Read;
      exprBegun_ = true;
    } else if (w == "as" || w == "new") {
      last = TypeUses(t, w == "as");
    } else if (w == "is" && typeOf_) {
      // TypeOf x Is T: a use of the type T, as after As.
      typeOf_ = false;
      last = TypeUses(t, true);
    } else if (w == "=") {
      if (depth_ == 0 && !exprBegun_) {
        mode_ = accessmode::Read;
        assignSeen_ = exprBegun_ = true;
      }
      Member() = 0;
    } else if (w == ",") {
      Member() = 0;
      if (depth_ == 0) mode_ = accessmode::Read;
    } else if (w == ".") {
      Member() = 1;
      if (depth_ == 0 && !exprBegun_ && !assignSeen_) mode_ = accessmode::Call;
    } else if (IsTypeChar(w)) {
      // Only the concatenation "&" (a blank before it) reads its operands.
      if (w == "&" && CharAt(Start(t) - 1) == ' ') mode_ = accessmode::Read;
    } else if (IsOperator(w)) {
      Member() = 0;
      mode_ = accessmode::Read;
      exprBegun_ = true;
    } else if (w == "(") {
      Deeper();
      Member() = 0;
      mode_ = accessmode::Read;
    } else if (w == ")") {
      Shallower();
    } else if (w == "if" || w == "elseif" || w == "while" || w == "until" || w == "case" || w == "for") {
      exprBegun_ = true;
      mode_ = accessmode::Read;
      if (w == "for" && openClause_ == OpenClause::Path && depth_ == 0) openClause_ = OpenClause::Mode;
      else if (w == "for" && openClause_ == OpenClause::None) forStmt_ = true;
    } else if (w == "with") {
      // End With is one statement; a lone End on the line before a With
      // ends the program, not the block.
      if (Word(t - 1) == "end" && Stmt(t - 1) == curStmt_) {
        if (!withStack_.empty()) withStack_.pop_back();
      } else {
        isWith_ = exprBegun_ = true;
        mode_ = accessmode::Read;
        withStack_.push_back(Front{});
      }
    } else if (w == "then") {
      // What follows Then on the same line reads like a statement of its
      // own; depth and the other flags stay.
      mode_ = accessmode::Call;
      exprBegun_ = false;
    } else if (!Name(t, w, false)) {
      Shift(w);  // a keyword or a number: no name, the With object stays
      return last;
    }
    // A With statement's object is what its expression reached at depth 0
    // (after With a.b: the object found for b).
    if (isWith_ && !withStack_.empty()) withStack_.back() = parents_.front();
    Shift(w);
    return last;
  }

  void Shift(std::string_view w) {
    prevPrevWord_ = prevWord_;
    prevWord_ = w;
    // The window system breathes by time; asking the clock every few
    // tokens is often enough.
    if (!steps_ && (++tokenTick_ & 63) == 0) outside::YieldThrottled();
  }

  void NewStatement(long stmt) {
    depth_ = 0;
    parents_.assign(1, Front{});
    members_.assign(1, 0);
    mode_ = accessmode::Call;
    assignSeen_ = exprBegun_ = isSet_ = isWith_ = labelNext_ = addressOf_ = false;
    forStmt_ = forTo_ = typeOf_ = false;
    openClause_ = OpenClause::None;
    curStmt_ = stmt;
  }

  // The name step; false for a keyword, a number or the name of a named
  // argument (nothing resolved). A bracketed word is never a keyword.
  bool Name(long t, std::string_view w, bool bracketed) {
    const bool afterDot = Stmt(t - 1) == curStmt_ && Word(t - 1) == ".";
    const bool plain = !afterDot && !bracketed;  // a word that can be a keyword
    if (plain && (IsKeyword(w) || KeywordHere(t, w))) {
      Keyword(w);
      return false;
    }
    // TypeOf x Is T: the word after Is names a type.
    if (plain && w == "typeof") {
      typeOf_ = true;
      return false;
    }
    if (plain && openClause_ == OpenClause::Mode && IsOpenWord(w)) return false;
    if (IsNumericWord(w)) return false;
    // The name before ":=" is a parameter of the callee, no object here.
    if (Word(t + 1) == ":=" && Stmt(t + 1) == curStmt_) return false;
    // rs![Last Name] is a field of rs, named by a string: no object here
    // (rs!Name is one token that names nothing).
    if (bracketed && Stmt(t - 1) == curStmt_ && Word(t - 1) == "!" && Start(t - 1) + 1 == Start(t)) return false;

    bool calledWithArguments = false;
    // The access mode matters to no argument or local.
    if (!locals_ && !assignSeen_ && !exprBegun_ && depth_ == 0) calledWithArguments = HeadMode(t, w);
    if (exprBegun_) mode_ = accessmode::Read;
    if (addressOf_) {
      // AddressOf names a procedure: looked up as a call, through the
      // module in front of it when it is qualified.
      if (Word(t + 1) == "." && Stmt(t + 1) == curStmt_) {
        mode_ = accessmode::Read;
      } else {
        mode_ = accessmode::Call;
        addressOf_ = false;
      }
    }
    if (Member()) MemberRule(t, w);
    else StartRule(t, w);
    Member() = 0;
    // A procedure called without brackets: only it is called, what follows
    // are its arguments, which are read.
    if (calledWithArguments) exprBegun_ = true;
    return true;
  }

  // Whether a word that VB6 reads as a keyword in one place only stands in
  // that place; everywhere else it is a name (Dim Step As Long, Next step,
  // f(Step), a variable named Load):
  //   Step          after For ... To and the end value, at the For's depth
  //                 (For i = 1 To Step Step Step: the first and the last
  //                 are names)
  //   Load, Unload  at the head of a statement, before their operand (they
  //                 are methods of VB's global object, not reserved words)
  bool KeywordHere(long t, std::string_view w) const {
    const bool nextHere = Stmt(t + 1) == curStmt_ && t + 1 <= endTok_;
    const std::string_view next = nextHere ? Word(t + 1) : std::string_view();
    if (w == "step") return forTo_ && depth_ == 0 && Stmt(t - 1) == curStmt_ && EndsOperand(prevWord_);
    if (w == "load" || w == "unload") {
      if (assignSeen_ || exprBegun_ || depth_ != 0 || !nextHere) return false;
      return !(next == "=" || next == "(" || next == "." || next == ":=" || next == "," || next == ")" ||
               next == ":" || IsTypeChar(next));
    }
    return false;
  }

  void Keyword(std::string_view w) {
    if (w == "step") {
      forTo_ = false;  // a second Step is a name
    } else if (w == "to") {
      if (forStmt_ && depth_ == 0) forTo_ = true;
    } else if (w == "set") {
      mode_ = accessmode::Set;
      isSet_ = true;
    } else if (TakesOperand(w)) {
      exprBegun_ = true;
      if (w == "open") openClause_ = OpenClause::Path;
    } else if (w == "else") {
      // The statement after Else on a one-line If reads like a statement
      // of its own, as after Then; depth stays.
      mode_ = accessmode::Call;
      exprBegun_ = assignSeen_ = isSet_ = false;
      Member() = 0;
    } else if (w == "goto" || w == "gosub" || w == "resume") {
      labelNext_ = true;
    } else if (w == "addressof") {
      addressOf_ = true;
    }
  }

  // The access mode of a name at the head of a statement, from what
  // follows it. True when the name is followed by a blank: a procedure
  // called without brackets, whose arguments follow.
  bool HeadMode(long t, std::string_view w) {
    const long assignMode = isSet_ ? accessmode::Set : accessmode::Let;
    bool lookAhead = true;
    char after = '\0';
    if (!(prevWord_ == "call" && Stmt(t - 1) == curStmt_)) {
      if (Word(t + 1) == "=") {
        mode_ = assignMode;
        return false;
      }
      after = CharAfter(t);
      if (after == ' ') {
        mode_ = accessmode::Call;
        lookAhead = false;
      }
    }
    if (!lookAhead) return true;
    const long u = LookAheadStop(t + 1);
    if (u == 0) return false;  // the statement ends first: the mode stays
    const std::string_view x = Word(u);
    if (x == "to" || x == "then" || x == "while" || x == "until") {
      mode_ = accessmode::Read;
    } else if (x == ".") {
      mode_ = accessmode::Read;  // the object of a member access
    } else if (x == "=") {
      mode_ = assignMode;  // assigned, possibly with arguments
    } else if (x == ",") {
      if (CharAfter(t) == ' ') exprBegun_ = true;
    }
    return false;
  }

  // The token at which a look-ahead from token s on stops: a word of
  // StopsLookAhead anywhere, or one of StopsLookAheadAtDepth at the depth of
  // s, counting the brackets from s; 0 when the statement ends first. Most
  // look-aheads stop within a few tokens; one that runs on (a#a#a#..., a
  // statement of names joined without a blank, where every name looks
  // ahead) has the answers for the rest of the statement worked out in one
  // walk back over it, so that a statement costs its length, not its
  // length squared.
  long LookAheadStop(long s) {
    constexpr long kNear = 32;
    if (laStmt_ != curStmt_ || s < laFrom_) {
      long d = 0;
      for (long u = s; u < s + kNear && u <= endTok_ && Stmt(u) == curStmt_; ++u) {
        walksteps::Add(walksteps::kCallWalk);
        const std::string_view x = Word(u);
        if (x == "(") {
          ++d;
        } else if (x == ")") {
          --d;
        } else if (StopsLookAhead(x) || (d == 0 && StopsLookAheadAtDepth(x))) {
          return u;
        }
      }
      if (s + kNear > endTok_ || Stmt(s + kNear) != curStmt_) return 0;
      LookAheadTable(s);
    }
    const auto i = static_cast<std::size_t>(s - laFrom_);
    return i < laStop_.size() ? laStop_[i] : 0;
  }

  // The stops of the look-aheads from every token of the statement from s
  // on, walking it back once: the nearest stop anywhere, and the nearest
  // stop at each bracket depth (counted from s).
  void LookAheadTable(long s) {
    laStmt_ = curStmt_;
    laFrom_ = s;
    long end = s;
    while (end <= endTok_ && Stmt(end) == curStmt_) ++end;
    const auto n = static_cast<std::size_t>(end - s);
    laStop_.assign(n, 0);
    laDepth_.assign(n, 0);
    long depth = 0, lowest = 0, highest = 0;
    for (std::size_t i = 0; i < n; ++i) {
      walksteps::Add(walksteps::kCallWalk);
      laDepth_[i] = depth;
      const std::string_view x = Word(s + static_cast<long>(i));
      if (x == "(") ++depth;
      else if (x == ")") --depth;
      lowest = std::min(lowest, depth);
      highest = std::max(highest, depth);
    }
    laNearest_.assign(static_cast<std::size_t>(highest - lowest + 1), 0);
    long anywhere = 0;
    for (std::size_t i = n; i-- > 0;) {
      walksteps::Add(walksteps::kCallWalk);
      const long u = s + static_cast<long>(i);
      const std::string_view x = Word(u);
      long& atDepth = laNearest_[static_cast<std::size_t>(laDepth_[i] - lowest)];
      if (StopsLookAhead(x)) anywhere = u;
      else if (StopsLookAheadAtDepth(x)) atDepth = u;
      laStop_[i] = anywhere == 0 ? atDepth : atDepth == 0 ? anywhere : std::min(anywhere, atDepth);
    }
  }

  // A name that does not follow a ".".
  void StartRule(long t, std::string_view w) {
    if (clsVariable* own = proc_->MyVars()->Find(w)) {
      // The procedure records the uses of its own variables itself, when
      // it is first shown.
      Parent() = Front{own};
      if (locals_) {
        walksteps::Add(walksteps::kLocalUses);
        locals_->push_back(LocalUse{own, Start(t)});
      }
      return;
    }
    if (locals_) {
      Parent() = Front{};
      return;
    }
    clsCodeObject* o = Get_Objekt_AusName(proc_, w, mode_);
    // Shade.shDark: an enumeration in front of a ".", used here.
    if (!o && Word(t + 1) == "." && Stmt(t + 1) == curStmt_) o = QualifyingEnum(t, w);
    // A name that no object of the project carries may be one of VB's.
    Parent() = Front{o, o ? Vb::No : VbKindOf(t, w)};
    if (o) Really(o, Start(t));
  }

  // The enumeration named w when it qualifies a member; records its use.
  clsCodeObject* QualifyingEnum(long t, std::string_view w) {
    clsCodeObject* typ = Get_Typ_AusName(&m_, w);
    if (!typ || typ->Kind() != ObjKind::Enum) return nullptr;
    if (Start(t) > argListStart_) Record(CallStep::EnumUse, typ, Start(t));
    return typ;
  }

  // The member w of parent: a member of an enumeration named in front of
  // the ".", else what Get_Child finds.
  static clsCodeObject* Child(clsCodeObject* parent, std::string_view w, long mode) {
    if (parent && parent->Kind() == ObjKind::Enum) return parent->MyVars()->Find(w);
    return Get_Child(parent, w, mode);
  }

  // A name after a ".".
  void MemberRule(long t, std::string_view w) {
    if (locals_) {  // a member is never an argument or local
      Parent() = Front{};
      return;
    }
    clsCodeObject* target = nullptr;
    Front on;  // what stands in front of the "."
    bool mayBe = true;
    if (InsideWith()) {
      if (Stmt(t - 2) != curStmt_) {
        // The statement begins with ".name": a member of the With object
        // and nothing else.
        on = WithObject();
        target = Get_Child(on.obj, w, mode_);
        mayBe = false;
      } else if (OpensOperand(prevPrevWord_)) {
        mode_ = accessmode::Read;
        on = WithObject();
        target = Get_Child(on.obj, w, accessmode::Read);
      } else if (CharAt(Start(t - 1) - 1) == ' ') {
        on = WithObject();
        target = Get_Child(on.obj, w, mode_);
      } else {
        on = Parent();
        target = Child(on.obj, w, mode_);
      }
    } else {
      on = Parent();
      if (on.obj) target = Child(on.obj, w, mode_);
    }
    // A member that no object in front declares may be another object's:
    // which ones, the object in front tells (VB's own libraries and objects
    // carry none of the project's members).
    if (!target && mayBe) {
      const MayBeScope scope = ScopeOn(on);
      if (scope != MayBeScope::None) Record(CallStep::MayBe, nullptr, Start(t), w, scope);
    }
    Parent() = AfterMember(t, w, on, target);
    if (target) Really(target, Start(t));
  }

  // A record the walk found: kept for later when the walk only looks up,
  // else made at once (positions and lengths beyond 32 bits, a text of
  // 2 GB that no module file comes near, fail the token).
  void Record(CallStep::Kind kind, clsCodeObject* target, long pos, std::string_view word = {},
              MayBeScope scope = MayBeScope::Any) {
    CallStep s;
    s.kind = kind;
    s.target = target;
    s.pos = static_cast<std::int32_t>(pos);
    s.mode = static_cast<char>(mode_);
    s.scope = scope;
    const auto at = word.empty() ? 0 : word.data() - text_.data();
    if (pos > INT32_MAX || at < 0 || at > INT32_MAX || word.size() > INT32_MAX) Raise(vberr::Overflow, "Overflow");
    s.wordAt = static_cast<std::int32_t>(at);
    s.wordLength = static_cast<std::int32_t>(word.size());
    if (steps_)
      steps_->push_back(s);
    else
      Make(m_, proc_, s);
  }

  void Really(clsCodeObject* o, long p) { Record(CallStep::Really, o, p); }

  static void MakeReally(clsProzedur* proc, clsCodeObject* o, long p) {
    const long argListStart = proc->ArgListStart();
    Timer_Start(gTimerCallsProc);
    Trap("clsModul: Analyse_CallsProc", [&] {
      if (p <= argListStart) return;  // the header: no use of anything
      // A declaration is no use of what it declares: the same position in
      // the same module (in another module it is a use by chance there).
      const bool declaredHere = o->Modul() == proc->Modul();
      switch (o->Kind()) {
        case ObjKind::Variable:
          if (!declaredHere || o->DeclareStart() != p)
            NewCall()->CallCreateVar(static_cast<clsVariable*>(o), proc, calltype::Really, p);
          break;
        case ObjKind::Prozedur:
          if (!declaredHere || o->NamePos() != p)
            NewCall()->CallCreateProc(static_cast<clsProzedur*>(o), proc, calltype::Really, p);
          break;
        case ObjKind::Control:
          NewCall()->CallCreateControl(static_cast<clsControl*>(o), proc, calltype::Really, p);
          break;
        case ObjKind::Modul:
          NewCall()->CallCreateModule(static_cast<clsModul*>(o), proc, calltype::Really, p);
          break;
        default:
          break;
      }
    });
    Timer_Stop(gTimerCallsProc);
  }

  static clsCall* NewCall() {
    if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    return gProjekt->NewCall();
  }

  // The type clause at token t, after an "as" or the "is" of TypeOf (use)
  // or a "new": an optional New, then a name and its "."-parts. After "as"
  // every part that names a type is a use (As MyLib.clsX: the library, then
  // the class found from it). A New outside a declaration (Set f = New
  // Form1, With New Form1) makes an instance: of a form of the project, a
  // use of the form, as Set f = Form1 is; the form then stands in front of
  // a following "." (the With block's object). The rest of the statement
  // (further declarators, a default value, Else ...) is walked as usual.
  // Answers the last token of the clause.
  long TypeUses(long t, bool use) {
    long u = t + 1;
    auto inStmt = [&](long k) { return k <= endTok_ && Stmt(k) == curStmt_; };
    if (use && inStmt(u) && Word(u) == "new") ++u;
    if (!inStmt(u)) return u - 1;
    std::string_view x = Word(u);
    if (x.empty() || x[0] == '"' || x == "#" || x == "(" || x == ")" || x == "," || x == "=" || x == ".")
      return u - 1;  // no type word here (As #n of a file statement)
    clsCodeObject* partObj = nullptr;
    long partAt = 0;
    for (bool first = true;; first = false) {
      if (locals_) walksteps::Add(walksteps::kLocalUses);
      if (!locals_) {
        clsCodeObject* typ = Get_Typ_AusName(first ? static_cast<clsCodeObject*>(&m_) : partObj, parsetok::Bare(x));
        partObj = typ;
        partAt = Start(u);
        if (typ && use) Record(CallStep::TypeUse, typ, partAt);
      }
      if (!(inStmt(u + 2) && Word(u + 1) == ".")) break;
      u += 2;
      x = Word(u);
    }
    if (!use && partObj && partObj->Kind() == ObjKind::Modul && static_cast<clsModul*>(partObj)->ModulTyp == "form") {
      Parent() = Front{partObj};
      Really(partObj, partAt);
    }
    return u;
  }

  clsModul& m_;
  clsProzedur* proc_;
  const std::string& text_;
  const long tokCount_;
  std::vector<CallStep, arena::PageAllocator<CallStep>>* const steps_;
  std::vector<LocalUse>* const locals_ = nullptr;
  long endTok_ = 0;
  long argListStart_ = 0;

  long depth_ = 0;
  std::vector<Front> parents_{Front{}};
  std::vector<char> members_{0};
  long mode_ = accessmode::Call;
  bool assignSeen_ = false, exprBegun_ = false, isSet_ = false, isWith_ = false;
  bool labelNext_ = false;  // the next word is a line label
  bool forStmt_ = false;    // a For statement (not For Each, not Open's For)
  bool forTo_ = false;      // its To has been read, its Step not yet
  bool typeOf_ = false;     // a TypeOf waits for its Is
  // The look-aheads of statement laStmt_ from token laFrom_ on (see
  // LookAheadTable), and the work arrays that build them.
  long laStmt_ = -1, laFrom_ = 0;
  std::vector<long> laStop_, laDepth_, laNearest_;
  bool addressOf_ = false;  // AddressOf stands before the next name
  // Where an Open statement's walk stands: its path (names), its mode
  // clause from For to As (keywords), or no Open statement.
  enum class OpenClause : char { None, Path, Mode };
  OpenClause openClause_ = OpenClause::None;
  std::vector<Front> withStack_;
  std::string_view prevWord_, prevPrevWord_;
  std::string_view headWord_;  // the first word of the statement
  long curStmt_ = 0;
  static inline unsigned long tokenTick_ = 0;  // across procedures
};

}  // namespace

void clsModul::Analyse_Calls() { Analyse_Calls(nullptr); }

bool clsModul::ScanCallsAhead(CallScan& scan) const noexcept {
  ErrorCapture errors;
  try {
    if (ModulText.empty() && !ModulTextOrg.empty()) return false;
    auto& self = const_cast<clsModul&>(*this);  // the walk reads only
    // Room for a typical module's steps at once (the pages are touched
    // only as they fill).
    scan.steps.reserve(std::max<std::size_t>(Tokens.size() / 4, 256));
    for (clsProzedur* proc : MyProcs_.Values()) {
      if (!proc || proc->DeclareEndTNr() <= 0) continue;
      const std::size_t first = scan.steps.size();
      ProcScan(self, proc, &scan.steps).Run();
      scan.procs.push_back(CallScan::Proc{proc, first, scan.steps.size() - first});
    }
  } catch (...) {
    return false;
  }
  return errors.Count() == 0;
}

void clsModul::Analyse_Calls(const CallScan* scan) {
  const char* trace = "clsModul: Analyse_Calls";
  if (ModulText.empty() && !ModulTextOrg.empty()) Trap(trace, [&] { ModulText = LCase(ModulTextOrg); });
  Trap(trace, [&] {
    long first = TokNrBeginnVarBereich;
    long last = TokNrBeginnProcBereich - 1;
    // Without a procedure the section start stands on the last token, which
    // still belongs to the declarations.
    if (BeginnProcBereich >= static_cast<long>(ModulTextOrg.size())) last = static_cast<long>(Tokens.size()) - 1;
    Analyse_CallsVarBereich(first, last);
  });
  if (scan) {
    // The records the scan found, made procedure by procedure as the walk
    // makes them, under the same traps and error places.
    for (const CallScan::Proc& p : scan->procs) {
      Trap("clsModul: Analyse_CallsProcBereich", [&] {
        const ErrorPlace at(FullPath, ModulTextOrg, p.proc->DeclareStart(), p.proc->myNameOrg());
        Trap("clsModul: Analyse_CallsProc", [&] {
          for (std::size_t k = p.first; k < p.first + p.count; ++k)
            Trap("clsModul: Analyse_CallsProc", [&] { ProcScan::Make(*this, p.proc, scan->steps[k]); });
        });
      });
    }
  } else {
    Trap(trace, [&] { Analyse_CallsProcBereich(); });
  }
  // The lower-case copy is given up (and the line statements were last
  // taken from); the driver builds it again when needed.
  std::string().swap(ModulText);
  KeepStatementLine(nullptr);
}

void clsModul::Analyse_CallsProcBereich() {
  for (clsProzedur* proc : MyProcs_.Values()) {
    Trap("clsModul: Analyse_CallsProcBereich", [&] {
      if (!proc) return;
      const ErrorPlace at(FullPath, ModulTextOrg, proc->DeclareStart(), proc->myNameOrg());
      Analyse_CallsProc(proc);
    });
  }
}

void clsModul::Analyse_CallsProc(clsProzedur* proc) {
  Trap("clsModul: Analyse_CallsProc", [&] {
    if (!proc) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    // A procedure without an end (a Declare statement, a missing End line)
    // has no body to walk.
    if (proc->DeclareEndTNr() <= 0) return;
    ProcScan(*this, proc).Run();
  });
}

std::vector<clsModul::TokenMark> clsModul::ProcSelectTokens(const clsProzedur* proc) const {
  std::vector<TokenMark> marks;
  Trap("clsModul: ProcSelectTokens", [&] {
    if (!proc) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    const long last = static_cast<long>(Tokens.size()) - 1;
    bool mark = false;
    for (long t = proc->DeclareStartTNr(); t <= proc->DeclareEndTNr() && t <= last; ++t) {
      if (t < 1) continue;
      const TokenRecord& r = Tokens[static_cast<std::size_t>(t)];
      mark = !mark;
      marks.push_back(TokenMark{r.Start - proc->DeclareStart(), r.Length, mark});
    }
  });
  return marks;
}

void clsProzedur::Check_ProcVars_Calls() {
  const char* trace = "clsProzedur: Check_ProcVars_Calls";
  if (!modul_) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  // The walk reads the lower-case work text. The call analysis lets it go
  // when it is done with a module; the first search in the module builds it
  // again and keeps it (until the next analysis), so each further procedure
  // of the module costs its own length, not the module's.
  if (modul_->ModulText.empty()) Trap(trace, [&] { modul_->ModulText = LCase(modul_->ModulTextOrg); });
  // The walk of the call analysis over the procedure's tokens, once: a
  // name is an argument or local wherever the analysis would look up a
  // module-level variable of that name (bare or bracketed, not after a ".",
  // not the name of a named argument, not in a string or comment, not a
  // type name).
  std::vector<LocalUse> uses;
  Trap(trace, [&] {
    if (declareEndTNr_ > 0 && myVars_.Count() > 0) ProcScan(*modul_, this, &uses).Run(trace);
  });
  // The body starts after the argument list or, for a header without one,
  // after the name: the header declares, it uses nothing.
  long bodyStart = argListEnd_;
  if (namePos_ > 0) bodyStart = std::max<long>(bodyStart, namePos_ + static_cast<long>(myNameOrg_.size()) - 1);
  // The records are made variable by variable, in the order of MyVars, each
  // variable's in text order.
  Trap(trace, [&] {
    std::unordered_map<const clsVariable*, std::size_t> order;
    const std::vector<clsVariable*> vars = myVars_.Values();
    for (std::size_t i = 0; i < vars.size(); ++i) order.emplace(vars[i], i);
    std::stable_sort(uses.begin(), uses.end(),
                     [&](const LocalUse& a, const LocalUse& b) { return order[a.var] < order[b.var]; });
  });
  for (const LocalUse& u : uses) {
    Trap(trace, [&] {
      // The name in its own declaration (Dim, Static, Const) is no use.
      if (u.pos <= bodyStart || u.pos > declareEnd_ || u.pos == u.var->DeclareStart()) return;
      if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      gProjekt->NewCall()->CallCreateVar(u.var, this, calltype::Really, u.pos);
    });
  }
  localCallsChecked_ = true;
}
