#include "views/code/codeview.h"

#include <algorithm>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/code/code_colours.h"

// ---------------------------------------------------------------- CodeView

namespace {

// The part of offset .. offset + length - 1 that lies in a text of n
// characters; false when nothing does.
bool Clip(long n, long& offset, long& length) {
  long from = std::max(0L, offset);
  long to = std::min(n, offset + std::max(0L, length));
  if (to <= from) return false;
  offset = from;
  length = to - from;
  return true;
}

template <class F>
void ForEachAttr(CodeView& v, long offset, long length, F f) {
  if (!Clip(static_cast<long>(v.Attrs.size()), offset, length)) return;
  auto it = v.Attrs.begin() + offset;
  std::for_each(it, it + length, f);
}

}  // namespace

void CodeView::Colour(long offset, long length, long colour) {
  ForEachAttr(*this, offset, length, [&](CharAttr& a) { a.Color = static_cast<std::uint32_t>(colour); });
}

void CodeView::Mark(long offset, long length, long colour) {
  ForEachAttr(*this, offset, length, [&](CharAttr& a) {
    a.Color = static_cast<std::uint32_t>(colour);
    a.Bold = true;
    a.Underline = true;
  });
}

void CodeView::StrikeOut(long offset, long length, long colour) {
  ForEachAttr(*this, offset, length, [&](CharAttr& a) {
    a.Color = static_cast<std::uint32_t>(colour);
    a.Strike = true;
  });
}

void CodeView::TokenStyle(long offset, long length, bool on) {
  ForEachAttr(*this, offset, length, [&](CharAttr& a) {
    a.Underline = on;
    a.Italic = on;
  });
}

// ---------------------------------------------------------------- building

namespace {

// A new view of m's text from start to end (exclusive), every character in
// the plain style of the work box: black and not bold, so that the bold of
// a marked name or call always stands out, whatever the code font. The
// italic is the code font's: nothing resets it, and both views build with
// the code font (the procedure view copies the code view's; the work box
// of the module view has it from the options and every procedure view).
CodeView NewView(clsModul& m, ViewKind kind, long start, long end, const CodeViewSettings& settings) {
  CodeView v;
  v.Font = settings.Font;
  v.Text = m.Get_StringOrg(start, end);
  CharAttr plain;
  plain.Bold = false;
  plain.Italic = settings.Font.Italic;
  v.Attrs.assign(v.Text.size(), plain);
  v.What.Kind = kind;
  v.What.Modul = &m;
  v.What.Start = start;
  v.What.End = start + static_cast<long>(v.Text.size());
  v.Map = OffsetMap(v.Text, start);
  return v;
}

// Whether the character at pos (1 or more, inside the flags) takes a
// pass's colour.
using FlagTest = bool (*)(const std::vector<CharFlags>& flags, std::size_t pos);

bool IsComment(const std::vector<CharFlags>& f, std::size_t pos) { return f[pos].IsComment; }
bool IsString(const std::vector<CharFlags>& f, std::size_t pos) { return f[pos].IsString; }
// Left out by conditional compilation. The reader also flags the closing
// quote of every string literal as not compiled; such a quote (one that
// ends a compiled string) keeps the string's colour.
bool IsLeftOut(const std::vector<CharFlags>& f, std::size_t pos) {
  if (!f[pos].NotCompile) return false;
  const bool closingQuote = f[pos].IsString && f[pos - 1].IsString && !f[pos - 1].NotCompile;
  return !closingQuote;
}

// Colours every maximal run of shown characters that pass the test.
void ColourRuns(CodeView& v, const clsModul& m, FlagTest test, long colour) {
  const long s = v.What.Start;
  const long n = static_cast<long>(v.Text.size());
  const long flags = static_cast<long>(m.CharFlag.size());
  long runStart = -1;
  for (long off = 0; off < n; ++off) {
    const long pos = s + off;
    if (pos < 1 || pos >= flags) {
      if (runStart >= 0) v.Colour(runStart, off - runStart, colour);
      Raise(vberr::OutOfRange, "Subscript out of range");
    }
    const bool set = test(m.CharFlag, static_cast<std::size_t>(pos));
    if (set && runStart < 0) runStart = off;
    if (!set && runStart >= 0) {
      v.Colour(runStart, off - runStart, colour);
      runStart = -1;
    }
  }
  if (runStart >= 0) v.Colour(runStart, n - runStart, colour);
}

// Comments, then strings, then left-out code: a character flagged twice
// ends in the colour of the later pass.
void ColourFlagPasses(CodeView& v, const clsModul& m, const CodeColours& c, const char* trace) {
  const struct {
    FlagTest test;
    long colour;
  } passes[] = {{IsComment, c.Comment}, {IsString, c.String}, {IsLeftOut, c.CondCompile}};
  for (const auto& pass : passes) Trap(trace, [&] { ColourRuns(v, m, pass.test, pass.colour); });
}

// Colours a declared name at a source position, by access.
void ColourDeclared(CodeView& v, long pos, std::size_t length, const std::string& zugriff, const CodeColours& c) {
  v.Colour(pos - v.What.Start, WrittenNameLength(*v.What.Modul, pos, length),
           zugriff == "private" ? c.Privates : c.Publics);
}

// Colours the name of a record's target where the record stands.
void ColourRecord(CodeView& v, const clsCall& r, long colour) {
  if (!r.Parent()) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  v.Colour(r.CallPos() - v.What.Start, WrittenNameLength(*v.What.Modul, r.CallPos(), r.Parent()->MyName().size()),
           colour);
}

// The uses of the declarations section.
void ShowUses(CodeView& v, clsModul& m, const CodeColours& c) {
  const char* trace = "clsModulAnzeige: ShowUses";
  auto pass = [&](CallCollection* records, bool usesOnly) {
    if (!records) return;
    records->ForEach([&](clsCall* r) {
      Trap(trace, [&] {
        if (!r) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        if (usesOnly && r->CallType() != calltype::Use) return;
        ColourRecord(v, *r, codecolours::InOut(r->Parent(), m, c));
      });
    });
  };
  Trap(trace, [&] { pass(m.CallsInDeclarations(), false); });
  Trap(trace, [&] { pass(m.UsesAll(), true); });
  Trap(trace, [&] { m.myTypes()->ForEach([&](clsType* t) { pass(t ? t->UsesAll() : nullptr, true); }); });
}

}  // namespace

std::optional<CodeView> BuildModulView(clsModul& m, const CodeViewSettings& settings) {
  const char* trace = "clsModulAnzeige: ShowMe";
  // A module of a library's class is shown by its library.
  if (m.myLibrary()) return std::nullopt;
  const CodeColours& c = settings.Colours;
  const long s = m.BeginnVarBereich;
  long e = m.BeginnProcBereich;
  // Without a procedure the section runs to the end of the text, its last
  // character included.
  const long length = static_cast<long>(m.ModulTextOrg.size());
  if (e >= length) e = length + 1;
  CodeView v = NewView(m, ViewKind::Module, s, e, settings);

  ColourFlagPasses(v, m, c, trace);
  // Variables and constants (enumeration members among them: their
  // enumeration's colour follows below), never the implicit "me".
  m.MyVars()->ForEach([&](clsVariable* var) {
    Trap(trace, [&] {
      if (!var) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      if (var->MyName() != "me") ColourDeclared(v, var->DeclareStart(), var->MyName().size(), var->Zugriff(), c);
    });
  });
  // Types and enumerations: the name, and the members in the access of
  // their type or enumeration.
  auto typeLike = [&](clsTypeBase* t) {
    Trap(trace, [&] {
      if (!t) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      ColourDeclared(v, t->NamePos(), t->MyName().size(), t->Zugriff(), c);
      t->MyVars()->ForEach([&](clsVariable* member) {
        Trap(trace, [&] {
          if (!member) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
          ColourDeclared(v, member->DeclareStart(), member->MyName().size(), t->Zugriff(), c);
        });
      });
    });
  };
  m.myTypes()->ForEach([&](clsType* t) { typeLike(t); });
  m.myEnums()->ForEach([&](clsEnum* t) { typeLike(t); });
  // Declare statements (and user events, which nothing makes). Event
  // declarations stand in the section too but are not coloured: they are
  // events, which this pass does not look at; the other procedures lie
  // outside the section.
  m.MyProcs()->ForEach([&](clsProzedur* p) {
    Trap(trace, [&] {
      if (!p) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      if (LivesInDeclarations(*p)) ColourDeclared(v, p->NamePos(), p->MyName().size(), p->Zugriff(), c);
    });
  });
  ShowUses(v, m, c);
  v.SelStart = v.SelLength = 0;
  v.Background = kViewBackground;
  return v;
}

bool LivesInDeclarations(const clsProzedur& p) { return p.isDeclare() || p.IsUserEvent(); }

namespace {

// The arguments, locals and return value where they are declared, then
// every call and type use of the procedure.
void ShowCalls(CodeView& v, clsProzedur& p, const CodeColours& c) {
  const char* trace = "clsProzedur: ShowCalls";
  clsModul& m = *v.What.Modul;
  // The uses of the arguments and locals are searched once per analysis,
  // when the procedure is first shown.
  Trap(trace, [&] {
    if (p.LocalCallsChecked()) return;
    p.Check_ProcVars_Calls();
    p.Tote_Objekte_Markieren();
  });
  p.MyVars()->ForEach([&](clsVariable* var) {
    Trap(trace, [&] {
      if (!var) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      const auto name = NameRange(*var, v.What);
      if (!name) return;
      v.Colour(name->Offset, name->Length, c.CallLocal);
      if (var->CalledByAll()->Count() == 0) v.StrikeOut(name->Offset, name->Length, kUnusedColour);
    });
  });
  p.CallsAll()->ForEach([&](clsCall* r) {
    Trap(trace, [&] {
      if (!r) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      long colour = c.CallMayBe;
      if (r->CallType() > 0) {
        const clsCodeObject* t = r->Parent();
        const bool local = t && (t->Zugriff() == "argument" || t->Zugriff() == "procedure");
        colour = local ? c.CallLocal : codecolours::InOut(t, m, c);
      }
      ColourRecord(v, *r, colour);
    });
  });
  p.UsesAll()->ForEach([&](clsCall* r) {
    Trap(trace, [&] {
      if (!r) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      if (r->CallType() == calltype::Use) ColourRecord(v, *r, codecolours::InOut(r->Parent(), m, c));
    });
  });
}

}  // namespace

std::optional<CodeView> BuildProzedurView(clsProzedur& p, const CodeViewSettings& settings) {
  const char* trace = "clsProzedur: ShowMe";
  clsModul* m = p.Modul();
  if (!m) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return std::nullopt;
  }
  if (LivesInDeclarations(p)) return BuildModulView(*m, settings);
  if (m->myLibrary()) return std::nullopt;
  // An error names the module's file, the procedure's line and its name
  // (a procedure without its End line has no text to show).
  const ErrorPlace at(m->FullPath, m->ModulTextOrg, p.DeclareStart(), p.myNameOrg());
  CodeView v = NewView(*m, ViewKind::Procedure, p.DeclareStart(), p.DeclareEnd(), settings);
  v.What.Prozedur = &p;
  ColourFlagPasses(v, *m, settings.Colours, trace);
  ShowCalls(v, p, settings.Colours);
  v.SelStart = v.SelLength = 0;
  v.Background = p.IsDeath() > 0 ? kDeadBackground : kViewBackground;
  return v;
}

long WrittenNameLength(const clsModul& m, long pos, std::size_t length) {
  const long n = static_cast<long>(length);
  const std::string& text = m.ModulTextOrg;
  const long close = pos + n;  // 0-based index of the character after the name and its opening bracket
  if (pos < 1 || close >= static_cast<long>(text.size())) return n;
  if (text[static_cast<std::size_t>(pos - 1)] == '[' && text[static_cast<std::size_t>(close)] == ']') return n + 2;
  return n;
}

std::optional<ViewRange> NameRange(const clsCodeObject& obj, const ViewOnScreen& view) {
  long pos = 0;
  std::size_t length = 0;
  switch (obj.Kind()) {
    case ObjKind::Prozedur:
    case ObjKind::Type:
    case ObjKind::Enum:
      pos = obj.NamePos();
      length = obj.MyName().size();
      break;
    case ObjKind::Variable:
      pos = obj.DeclareStart();
      length = obj.myNameOrg().size();
      break;
    default:
      return std::nullopt;
  }
  const clsModul* m = obj.Modul();
  const long n = m && length > 0 ? WrittenNameLength(*m, pos, length) : 0;
  if (n == 0 || !view.Shows(m, pos, n)) return std::nullopt;
  return ViewRange{pos - view.Start, n};
}

void ApplyTokenMarks(CodeView& view, const std::vector<clsModul::TokenMark>& marks) {
  for (const clsModul::TokenMark& t : marks) view.TokenStyle(t.SelStart, t.SelLength, t.Marked);
}
