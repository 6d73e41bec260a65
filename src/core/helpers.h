#pragma once
// String, token and path helpers shared by the readers and parsers.
//
// Positions are 1-based character positions in the string passed in; all
// comparisons are exact (callers pass lower-case text where case must not
// matter). A string literal is what lies between a double quote and the
// next one: a position is inside a literal when an odd number of double
// quotes stand at or before it.
//
// Each search walks its string once. A caller that asks many positions of
// the same string (a whole-line or whole-statement walk) builds a
// QuoteParity once and asks it instead: same answers, constant time per
// position.
#include <string>
#include <string_view>
#include <vector>

// Separator tests. A string of more or fewer than one character is no
// separator.
bool IstSonderZeichen(char c);
bool IstSonderZeichen(std::string_view c);
bool IstSonderZeichenAusserAusrufUndGleich(char c);
bool IstSonderZeichenAusserAusrufUndGleich(std::string_view c);

// The n-th word (1-based) of a simple line such as a project-file line; the
// text after the first apostrophe does not count. "" when there is none.
std::string GetWortNrAusString(std::string_view line, long n);

// The line up to its first apostrophe outside string literals, trailing
// blanks removed; the line unchanged when it has no comment.
std::string Get_ZeileOhneKommentar(std::string_view line);

// Get_ZeileOhneKommentar with blanks trimmed at both ends.
std::string GetCodeAusString(std::string_view line);

// True when pos lies inside a string literal (odd number of quotes in 1..pos).
bool PositionInString(std::string_view s, long pos);

// True when more "(" than ")" outside string literals stand before pos.
bool PositionInKlammer(std::string_view s, long pos);

// First occurrence of find starting at pos + 1 or later outside string
// literals; 0 when there is none.
long Get_StringPos_RechtsVonPos(std::string_view s, std::string_view find, long pos);

// Last occurrence of find lying wholly within the first pos - 1 characters
// and not starting inside a string literal; 0 when there is none.
long Get_StringPos_LinksVonPos(std::string_view s, std::string_view find, long pos);

// Number of occurrences of find outside string literals that start after
// fromPos and at or before toPos.
long Get_AnzStr_InString(std::string_view s, std::string_view find, long fromPos, long toPos);

// The text between the brackets that enclose pos; start and endPos receive
// the position after the "(" and the position of the ")". Unbalanced input
// stops at the ends of the string: with no enclosing "(" the text begins at
// position 1 (start = 1), with no closing ")" it runs to the end of the
// string (endPos = length + 1).
std::string Get_KlammerInhalt(std::string_view s, long pos, long& start, long& endPos);

// The blank that begins the dotted expression ending at pos, looking across
// line continuations ("_" CR LF); 0 when there is none.
long Get_Next_BlankPos_Left(std::string_view s, long pos);

// The first position at or before pos, going left, that holds no blank;
// 0 when only blanks lie there.
long Get_Next_NotBlankPos_Left(std::string_view s, long pos);

// The folder (mode 1: up to and including the last "\" or "/") or the file
// part (any other mode: after it) of a path. "" for an empty path; without a
// separator the folder is "" and the file part is the whole path.
std::string DirOrFileName(std::string_view path, int mode);

// The text between the first and the second double quote; "" when s holds
// fewer than two.
std::string GetStringContent(std::string_view s);

// True when the lower-case text, which begins at a word "attribute", is an
// Attribute directive of the module file: "attribute", blanks or tabs, then
// the attribute's name, vb_... (Attribute VB_Name = ...) or a member's
// name.vb_... (Attribute Refill.VB_Description = ...). A Type member named
// Attribute (Attribute As String) and a variable of that name are code.
bool IsAttributeDirective(std::string_view text);

// Quote parity and bracket depth of one text, computed in one pass. The
// text must outlive the object (or be handed in again with Reset). Every
// answer equals that of the free function of the same meaning.
class QuoteParity {
 public:
  QuoteParity() { Reset({}); }
  explicit QuoteParity(std::string_view s) { Reset(s); }
  void Reset(std::string_view s);

  std::string_view Text() const { return s_; }
  long Length() const { return static_cast<long>(s_.size()); }

  bool InString(long pos) const;   // PositionInString
  bool InKlammer(long pos) const;  // PositionInKlammer
  long RechtsVonPos(std::string_view find, long pos) const;  // Get_StringPos_RechtsVonPos
  long LinksVonPos(std::string_view find, long pos) const;   // Get_StringPos_LinksVonPos
  long AnzStr(std::string_view find, long fromPos, long toPos) const;  // Get_AnzStr_InString

 private:
  std::string_view s_;
  std::vector<unsigned char> odd_;  // odd_[p]: odd number of quotes in 1..p (p = 0..length)
  std::vector<int> depth_;          // depth_[p]: "(" minus ")" outside literals in 1..p
};
