/*
 * Turns a headless CodeView into a QTextDocument, swaps it into rtbCode and records in gShown the
 * view, its offset map and the document. Every later selection, marking and query goes through
 * that record: SelectSource turns source positions into document positions, and SourcePos turns
 * them back. OnScreen is the gate: once the box shows another document, the document is gone or
 * its text was edited, the queries answer false or Kind None. Showing and marking run inside Trap
 * under the caller's trace name.
 */
#include "views/qt/codeview_qt.h"

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <unordered_map>

#include "app/frmMain.h"
#include "app/layout/layout_model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

// The view rtbCode shows, while it shows it: the document we put there and
// whether its text has changed since.
struct Shown {
  ViewOnScreen What;
  OffsetMap Map;
  QPointer<QTextDocument> Doc;
  bool Changed = false;
};
// The one record shared by every function here; only PutOnScreen fills it, and CodeViewOnScreen
// may reset What.
Shown gShown;

QTextEdit* Box() { return gFrmMain ? gFrmMain->rtbCode : nullptr; }

// All five conditions must hold: QPointer becomes null when the document is deleted, the box may
// have been given another document, or the user may have edited this one.
bool OnScreen() {
  QTextEdit* box = Box();
  return box && gShown.Doc && box->document() == gShown.Doc && !gShown.Changed &&
         gShown.What.Kind != ViewKind::None;
}

QFont FontOf(const CodeFontSetting& setting) {
  QFont f;
  f.setFamily(win1252::ToQString(setting.Name));
  if (setting.Size > 0) f.setPointSizeF(setting.Size);
  f.setBold(setting.Bold);
  f.setItalic(setting.Italic);
  return f;
}

QTextCharFormat FormatOf(const CharAttr& a) {
  QTextCharFormat f;
  f.setForeground(VbColor(static_cast<long>(a.Color)));
  f.setFontWeight(a.Bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(a.Italic);
  f.setFontUnderline(a.Underline);
  f.setFontStrikeOut(a.Strike);
  return f;
}

// Selects a stretch given as source positions in the document on screen.
void SelectSource(QTextEdit& box, const OffsetMap& map, long sourceStart, long sourceLength) {
  long doc = 0, docLength = 0;
  map.DocRange(sourceStart, sourceLength, doc, docLength);
  QTextCursor c(box.document());
  c.setPosition(static_cast<int>(doc));
  // With no length only the caret moves, so an empty stretch leaves no selection.
  if (docLength > 0) c.setPosition(static_cast<int>(doc + docLength), QTextCursor::KeepAnchor);
  box.setTextCursor(c);
  box.ensureCursorVisible();
}

}  // namespace

CodeViewSettings CodeViewSettingsFromGlobals() {
  CodeViewSettings s;
  CodeColours& c = s.Colours;
  c.Publics = gColPublics;
  c.Privates = gColPrivates;
  c.CallLocal = gColCallLocal;
  c.CallIn = gColCallIn;
  c.CallOut = gColCallOut;
  c.CallMayBe = gColCallMayBe;
  c.CondCompile = gColCondCompile;
  c.Comment = gColComment;
  c.String = gColString;
  s.Font.Name = gFontName;
  // A font size of zero or less falls back to settings::kDefaultFontSize.
  s.Font.Size = gFontSize > 0 ? gFontSize : settings::kDefaultFontSize;
  s.Font.Bold = gFontBold;
  s.Font.Italic = gFontItalic;
  return s;
}

QTextDocument* CodeDocument(const CodeView& view, QObject* parent) {
  auto* doc = new QTextDocument(parent);
  doc->setUndoRedoEnabled(false);
  doc->setDefaultFont(FontOf(view.Font));
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  const std::string& t = view.Text;
  const std::size_t n = t.size();
  // One format per distinct attribute set (a view has a handful).
  struct AttrHash {
    std::size_t operator()(const CharAttr& a) const {
      // Mixes the colour bits with the four flags at bits 24 to 27; equal attribute sets hash
      // alike, as the map needs.
      return a.Color ^ (a.Bold << 24) ^ (a.Italic << 25) ^ (a.Underline << 26) ^ (a.Strike << 27);
    }
  };
  std::unordered_map<CharAttr, QTextCharFormat, AttrHash> formats;
  QString chunk;
  std::size_t i = 0;
  while (i < n) {
    // A run: characters of equal attributes; a line end joins the run it
    // stands in (it shows no attribute).
    const CharAttr& a = view.Attrs[i];
    chunk.clear();
    std::size_t j = i;
    for (; j < n; ++j) {
      const char ch = t[j];
      // Example: "ab" CR LF "cd", with a and b red and c and d blue, gives the run "ab" plus a
      // newline in red, then "cd" in blue; a line end never breaks a run.
      if (ch == '\r' || ch == '\n') {
        // CR LF is one separator, and so is a lone CR or LF.
        if (!(ch == '\n' && j > 0 && t[j - 1] == '\r')) chunk.append(QChar(u'\n'));
        continue;
      }
      // The first character that is not a line end and has other attributes ends the run; the next
      // run starts at j.
      if (!(view.Attrs[j] == a)) break;
      chunk.append(QChar(win1252::ToUnicode(static_cast<unsigned char>(ch))));
    }
    auto f = formats.find(a);
    // Each format is built once per attribute set and reused for every later run with that set.
    if (f == formats.end()) f = formats.emplace(a, FormatOf(a)).first;
    cursor.insertText(chunk, f->second);
    i = j;
  }
  cursor.endEditBlock();
  return doc;
}

void PutOnScreen(const CodeView& view) {
  QTextEdit* box = Box();
  if (!box) return;
  QTextDocument* doc = CodeDocument(view, box);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, VbColor(view.Background));
  box->setPalette(pal);
  // The document before, a child of the box, goes with the swap.
  box->setDocument(doc);
  gShown.What = view.What;
  gShown.Map = view.Map;
  gShown.Doc = doc;
  gShown.Changed = false;
  // Any edit marks the view changed, which makes OnScreen false; the comparison keeps a document
  // that gShown no longer holds from flagging the current one.
  QObject::connect(doc, &QTextDocument::contentsChanged, box, [doc] {
    if (gShown.Doc == doc) gShown.Changed = true;
  });
  // SelStart is a view offset, so the view start is added to make it a source position for the
  // map.
  SelectSource(*box, view.Map, view.What.Start + view.SelStart, view.SelLength);
  if (gContentKind == layout::kCode) outside::Current().window->SetCodeViewVisible(true);
}

// ---------------------------------------------------------------------------
// Showing code

void ShowModul(clsModul& m) {
  std::optional<CodeView> v;
  Trap("clsModulAnzeige: ShowMe", [&] { v = BuildModulView(m, CodeViewSettingsFromGlobals()); });
  if (v) Trap("clsModulAnzeige: ShowMe", [&] { PutOnScreen(*v); });
}

void ShowMe(clsProzedur& p) {
  std::optional<CodeView> v;
  Trap("clsProzedur: ShowMe", [&] { v = BuildProzedurView(p, CodeViewSettingsFromGlobals()); });
  if (v) Trap("clsProzedur: ShowMe", [&] { PutOnScreen(*v); });
}

// ---------------------------------------------------------------------------
// Marking

void NameMarkieren(const clsCodeObject& obj) {
  const std::string trace = std::string(obj.ClassName()) + ": NameMarkieren";
  Trap(trace, [&] {
    const std::optional<ViewRange> r = NameRange(obj, CodeViewOnScreen());
    // NameRange gives a view offset, which is turned into a source position with the start of the
    // view on screen.
    if (r) SelectSource(*Box(), gShown.Map, gShown.What.Start + r->Offset, r->Length);
  });
}

bool SelectCallMe(clsCodeObject& target, clsCodeObject* caller, int callType) {
  QTextEdit* box = Box();
  if (!box) return false;
  const CallMarking mk = SelectCallMe(target, caller, callType, CodeViewSettingsFromGlobals());
  // When the marking did not run, neither the document nor the selection changes.
  if (!mk.Ran) return false;
  if (mk.View) {
    PutOnScreen(*mk.View);
  } else {
    // No caller: the selection only loses its length.
    QTextCursor c = box->textCursor();
    c.setPosition(c.selectionStart());
    box->setTextCursor(c);
  }
  if (mk.FocusCode && gContentKind == layout::kCode) box->setFocus();
  return mk.View.has_value();
}

bool MarkCallsOf(clsCodeObject& target, bool mayBe) {
  bool shown = false;
  Trap("frmMain: SelectCallsOfObject", [&] {
    const CurrentObjects current{gCurrentObject, gCurrentModul, gCurrentProzedur};
    const auto request = ChooseCallMarking(&target, current, mayBe);
    if (request) shown = SelectCallMe(*request->Target, request->Caller, request->CallType);
  });
  return shown;
}

void SelectCallsOfObject(clsCodeObject*& target) {
  if (!gFrmMain || gTrees.BaumCalls.RootCount() == 0) return;
  const bool mayBe = gCallsMayBe != 0;
  // The history entry records the marking only when a caller's code was actually shown.
  if (target && MarkCallsOf(*target, mayBe)) gFrmMain->Nav.MarkCalls(target->CodePath(), mayBe);
  gFrmMain->BaumCalls->setFocus();
  target = nullptr;
}

// ---------------------------------------------------------------------------
// What is on screen

const ViewOnScreen& CodeViewOnScreen() {
  // After the reset Kind stays None until the next PutOnScreen, because OnScreen also requires a
  // kind other than None.
  if (!OnScreen()) gShown.What = ViewOnScreen{};
  return gShown.What;
}

const OffsetMap& CodeViewMap() { return gShown.Map; }

bool CodeViewSelection(long& sourceStart, long& sourceLength) {
  if (!OnScreen()) return false;
  const QTextCursor c = Box()->textCursor();
  sourceStart = gShown.Map.SourcePos(c.selectionStart());
  // Both ends go through the map, so a selected line end, which is one document character, counts
  // as two here.
  sourceLength = gShown.Map.SourcePos(c.selectionEnd()) - sourceStart;
  return true;
}

bool SelectInCodeView(long sourceStart, long sourceLength) {
  // The stretch must lie within what the view shows of its module; otherwise the selection stays
  // as it is.
  if (!OnScreen() || !gShown.What.Shows(gShown.What.Modul, sourceStart, sourceLength)) return false;
  SelectSource(*Box(), gShown.Map, sourceStart, sourceLength);
  return true;
}

// Example: source position 1200 in a view that starts at 1000 gives offset 200.
long ViewOffset(long sourcePos) { return sourcePos - CodeViewOnScreen().Start; }
