#pragma once
// The code view, worked out without a window: the text of a module's
// declarations section (the module view) or of one procedure (the procedure
// view) with one set of attributes per character, built by replaying the
// colouring passes in their order, so that a later pass wins where passes
// overlap. The Qt side (views/qt/codeview_qt.*) only turns a finished view
// into a document and puts it on screen.
//
// Positions: source positions are 1-based positions in the module text; a
// view starts at a source position (`What.Start`) and view offsets are
// 0-based (offset = source position - view start). Documents count a line
// end once where the module text counts CR LF twice: `Map` converts.
//
// Nothing here reads the program's globals: colours and the code font come
// in as CodeViewSettings, filled by the caller from the settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/clsModul.h"
#include "views/code/offset_map.h"

class clsCodeObject;
class clsProzedur;

// The nine colours of the code view (0x00BBGGRR).
struct CodeColours {
  long Publics = 0;      // declared names that are not private
  long Privates = 0;     // declared private names
  long CallLocal = 0;    // arguments and locals, and their uses
  long CallIn = 0;       // uses of objects of the shown module
  long CallOut = 0;      // uses of objects of other modules or libraries
  long CallMayBe = 0;    // may-be calls
  long CondCompile = 0;  // code left out by conditional compilation
  long Comment = 0;
  long String = 0;
};

// The code font of the settings. Module and procedure views use all four
// for the box's font; their characters are plain (not bold) but for the
// marks, and italic when the font is.
struct CodeFontSetting {
  std::string Name;
  float Size = 10;
  bool Bold = false;
  bool Italic = false;
};

struct CodeViewSettings {
  CodeColours Colours;
  CodeFontSetting Font;
};

// Colours the code view sets besides the settings.
inline constexpr long kUnusedColour = 255;          // red: a declared name nothing uses
inline constexpr long kViewBackground = 0xFFFFFF;   // white
inline constexpr long kDeadBackground = 0xF0F0F0;   // RGB(240, 240, 240): a dead procedure

// The attributes of one character.
struct CharAttr {
  std::uint32_t Color = 0;  // 0x00BBGGRR
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  bool operator==(const CharAttr&) const = default;
};

enum class ViewKind { None, Module, Procedure };

// What the code view shows: the kind of view, its module (and procedure),
// and the stretch of the module text it shows. Marks and clicks take their
// positions from this record only, never from an object's own idea of
// where its view starts.
struct ViewOnScreen {
  ViewKind Kind = ViewKind::None;
  clsModul* Modul = nullptr;
  clsProzedur* Prozedur = nullptr;  // procedure view only
  long Start = 0;                   // source position of view offset 0
  long End = 0;                     // source position after the last shown character

  // Whether the stretch pos .. pos + length - 1 of module m is on screen.
  bool Shows(const clsModul* m, long pos, long length) const {
    return Kind != ViewKind::None && m == Modul && pos >= Start && pos + length <= End && length >= 0;
  }
};

// A stretch of a view, as view offsets.
struct ViewRange {
  long Offset = 0;
  long Length = 0;
  bool operator==(const ViewRange&) const = default;
};

struct CodeView {
  ViewOnScreen What;
  std::string Text;              // the shown text as written (Windows-1252, CR LF)
  std::vector<CharAttr, arena::LargeArrayAllocator<CharAttr>> Attrs;  // one per byte of Text
  long Background = kViewBackground;
  CodeFontSetting Font;
  OffsetMap Map;
  // The selection after building and marking (view offsets).
  long SelStart = 0;
  long SelLength = 0;

  // Sets the colour of a stretch (clipped to the view); the other
  // attributes stay.
  void Colour(long offset, long length, long colour);
  // Colour, bold and underline of a marked name.
  void Mark(long offset, long length, long colour);
  // Colour and strike-through of an unused name.
  void StrikeOut(long offset, long length, long colour);
  // Underline and italic of a stretch set to `on` (the tokenizer's cut).
  void TokenStyle(long offset, long length, bool on);
};

// The module view (the declarations section of m): comments, strings and
// left-out code, then the declared names by access, then the uses of the
// section. Nothing for a module that stands for a library's class (its
// library shows it). Errors are reported ("clsModulAnzeige: ShowMe" /
// "clsModulAnzeige: ShowUses") and the rest of the view is still built.
std::optional<CodeView> BuildModulView(clsModul& m, const CodeViewSettings& settings);

// The procedure view: the procedure from its header to its End line, with
// its arguments and locals where they are declared (struck through in red
// when unused), its calls and its type uses. The uses of the arguments and
// locals are searched first when that was not yet done since the last call
// analysis (the only change to the model). A Declare statement gets the
// module view; an Event declaration, which has no body, is its own
// statement (its parameters, with no use to find, struck through).
// Nothing for a procedure of a library.
std::optional<CodeView> BuildProzedurView(clsProzedur& p, const CodeViewSettings& settings);

// The view that shows the code of a procedure: the module view for a
// Declare statement (and a user event, which nothing makes), else the
// procedure view (for an Event declaration: its own statement).
bool LivesInDeclarations(const clsProzedur& p);

// The length of a name of `length` characters where it is written at a
// source position of m: a name written in brackets ([_First], [Name])
// takes its brackets, so that the whole of it is coloured, marked and hit;
// any other name is as long as itself.
long WrittenNameLength(const clsModul& m, long pos, std::size_t length);

// The declared name of an object, as a stretch of the view on screen;
// nothing when the view does not show it. Procedures, variables (arguments,
// locals and return values included), types and enumerations have one;
// controls, modules and libraries do not.
std::optional<ViewRange> NameRange(const clsCodeObject& obj, const ViewOnScreen& view);

// The tokens of the procedure shown, marked alternately (underline and
// italic on, off, on, ...): the tokenizer's cut made visible.
void ApplyTokenMarks(CodeView& view, const std::vector<clsModul::TokenMark>& marks);
