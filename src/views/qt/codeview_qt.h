#pragma once
// The code view on screen: the main window's rtbCode showing a module view
// or a procedure view (views/code/codeview.h) with its marks.
//
// A view is built headless, turned into a new QTextDocument in one pass
// (one insertion per run of equal attributes, the text converted from
// Windows-1252) and swapped into rtbCode; the visible widget is never
// formatted run by run. The code view remembers which view it shows (kind,
// module, procedure, start and end) and the view's offset map; marks,
// selections and the caret use that record and nothing else. When rtbCode
// is emptied or shows other text, nothing is "on screen" any more.
//
// Entry points for node activation, the tree events and the clicks in the
// code view are the functions below (ShowMe(clsProzedur&) is declared with
// the shell's other calls in app/subsystems.h). They read the settings
// (colours, code font), gContentKind and the current objects at the moment
// they run.
#include <QString>

#include "views/code/callmarks.h"
#include "views/code/codeview.h"

class QTextDocument;
class QTextEdit;
class QObject;
class clsCodeObject;
class clsModul;
class clsProzedur;

// The colours and the code font of the settings globals.
CodeViewSettings CodeViewSettingsFromGlobals();

// The document of a view: the code font as default font, each run of
// characters with equal attributes inserted once with its colour and
// styles, one paragraph per line (CR LF, lone CR and lone LF alike).
QTextDocument* CodeDocument(const CodeView& view, QObject* parent);

// Shows a built view in rtbCode: background, document, selection; makes
// the code view visible when the content pane shows code. The view becomes
// the view on screen.
void PutOnScreen(const CodeView& view);

// ---------------------------------------------------------------------------
// Showing code

// The module view of m (the declarations section): node activation of a
// module and of objects declared in a declarations section. A module of a
// library's class leaves the code view as it is.
void ShowModul(clsModul& m);

// (Declared in app/subsystems.h.) The procedure view of p; a Declare
// statement or an Event declaration shows the module view it lives in.
// void ShowMe(clsProzedur& p);
//
// None of these lets the window system run pending events while it works
// (a view takes milliseconds): a queued command run in between could close
// the project under the objects being shown.

// ---------------------------------------------------------------------------
// Marking

// Selects the declared name of obj in the code view (procedure, variable,
// type, enumeration) when the view on screen shows it; otherwise, and for
// controls, modules and libraries, nothing changes. Colours stay; the
// focus stays. Call it after showing the view that holds the name.
void NameMarkieren(const clsCodeObject& obj);

// What a pick in the tree of the current object's calls (BaumCalls)
// marks: the places where the current object calls or uses `target`, in
// the current object's code; really or may-be records after gCallsMayBe.
// Does nothing while BaumCalls has no nodes (target then stays as it is);
// otherwise BaumCalls keeps the focus and target is set to null (the
// picked object is used up). Pass gCalledObject. A caller's code shown
// with its marks is what the current history entry shows
// (NavHistory::MarkCalls).
void SelectCallsOfObject(clsCodeObject*& target);

// The marking itself: where the current object (the caller chosen from the
// current objects) calls or uses target, really or maybe calls after
// mayBe. True when it showed a caller's code with the marks. A history
// step runs it again for the entry it shows.
bool MarkCallsOf(clsCodeObject& target, bool mayBe);

// Marks where caller calls or uses target, records of kind callType (1 or
// -1; type uses whatever the kind): node activation calls it for a
// selected argument or local with its procedure and 1. True when it
// showed the caller's code.
bool SelectCallMe(clsCodeObject& target, clsCodeObject* caller, int callType);

// ---------------------------------------------------------------------------
// What is on screen, for clicks and the caret

// The view rtbCode shows; Kind None when it shows none of ours.
const ViewOnScreen& CodeViewOnScreen();
// The offset map of that view (only meaningful while Kind is not None).
const OffsetMap& CodeViewMap();

// rtbCode's selection as source positions: start and length in module text
// characters (a line end counts two). False when no view is on screen.
bool CodeViewSelection(long& sourceStart, long& sourceLength);
// Selects a stretch of the module text in rtbCode (start as a source
// position); false when no view is on screen or the stretch is not in it.
bool SelectInCodeView(long sourceStart, long sourceLength);
// The view offset of a source position of the view on screen: what the
// classic code calls SelStart (source position - view start).
long ViewOffset(long sourcePos);
