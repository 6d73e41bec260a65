// Logical lines and text slices of a module.
#include <algorithm>

#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "core/walk_steps.h"

namespace {

// Position of the first CR LF starting at pos or later; 0 when none.
long FindCrLf(const std::string& t, long pos) {
  // Positions are 1-based and the answer is the 1-based position of the CR. For example, in
  // "ab\r\ncd" with pos 1 the search finds index 2 and answers 3. walksteps is charged for every
  // character scanned, up to and including the CR, or to the end of the text when none is found.
  if (pos < 1) pos = 1;
  std::size_t at = t.find("\r\n", static_cast<std::size_t>(pos - 1));
  const std::size_t to = at == std::string::npos ? t.size() : at;
  walksteps::Add(walksteps::kLines, to >= static_cast<std::size_t>(pos - 1) ? to - static_cast<std::size_t>(pos - 1) + 1 : 1);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// Position of the CR of the last CR LF lying wholly within the first pos
// characters; 0 when none.
long FindCrLfRev(const std::string& t, long pos) {
  if (pos < 2) return 0;
  // This is the largest 0-based index at which a whole CR LF still fits inside the first pos
  // characters. For example, in "ab\r\ncd", pos 4 gives 2 and finds the CR at position 3, while
  // pos 3 gives 1 and finds nothing.
  long last = std::min<long>(pos, static_cast<long>(t.size())) - 2;  // 0-based start limit
  if (last < 0) return 0;
  std::size_t at = t.rfind("\r\n", static_cast<std::size_t>(last));
  walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(last - (at == std::string::npos ? -1 : static_cast<long>(at))) + 1);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// True when the two characters before the CR at cr are " _".
bool ContinuedBefore(const std::string& t, long cr) {
  // cr is 1-based, so the 0-based indices cr-3 and cr-2 are the two characters just before the CR.
  // For example, in "x _\r\n" the CR is at 4, and t[1] is ' ' while t[2] is '_'.
  return cr >= 3 && t[static_cast<std::size_t>(cr - 3)] == ' ' && t[static_cast<std::size_t>(cr - 2)] == '_';
}

long LineEnd(const std::string& t, long pos) {
  // A CR LF preceded by " _" continues the statement, so the search moves on until it reaches a
  // line end that really ends the statement. It answers 0 when the last physical line has no CR
  // LF.
  long cr = FindCrLf(t, pos);
  while (cr > 0 && ContinuedBefore(t, cr)) cr = FindCrLf(t, cr + 1);
  return cr;
}

long LineStart(const std::string& t, long pos) {
  // Searching within the first cr-1 characters leaves out the continued CR LF itself, because a CR
  // at position cr needs cr+1 characters. The start of the logical line is the character after the
  // LF, or 1 when no earlier line end exists.
  long cr = FindCrLfRev(t, pos);
  while (cr > 0 && ContinuedBefore(t, cr)) cr = FindCrLfRev(t, cr - 1);
  return cr == 0 ? 1 : cr + 2;
}

// Classic Mid over 1-based positions: start below 1 or a negative length
// is an invalid argument; a stretch past the end is cut short.
std::string Slice(const std::string& t, long start, long length) {
  // The limit is tested against the 0-based start. When start lies past the end the answer is
  // empty and nothing is counted.
  if (start < 1 || length < 0) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
  if (static_cast<std::size_t>(start - 1) >= t.size()) return {};
  walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(length));
  return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

}  // namespace

long clsModul::Get_VBZeilenEnde(long pos) const {
  long r = 0;
  Trap("clsModul: Get_VBZeilenEnde", [&] {
    if (pos < 1) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    r = LineEnd(ModulText, pos);
  });
  return r;
}

long clsModul::Get_VBZeilenBeginn(long pos) const {
  long r = 0;
  Trap("clsModul: Get_VBZeilenBeginn", [&] { r = LineStart(ModulText, pos); });
  return r;
}

long clsModul::Get_VBZeilenBeginn_Safe(long pos) const {
  // Unlike Get_VBZeilenBeginn, which answers 1 for such positions, this one answers 0 directly.
  if (pos < 1) return 0;
  long r = 0;
  Trap("clsModul: Get_VBZeilenBeginn_Safe", [&] { r = LineStart(ModulText, pos); });
  return r;
}

namespace {

void LogicalLine(const clsModul& m, const std::string& from, long pos, long& start, long& length,
                 std::string& text, long startValue) {
  start = startValue;
  long end = m.Get_VBZeilenEnde(pos);
  // When end falls back to size+1, the slice runs to the end of the text.
  if (end == 0) end = static_cast<long>(m.ModulText.size()) + 1;  // last line without a line end
  // The length ends at the CR, so the line's text carries no CR LF. The positions come from
  // ModulText. The Org variant slices ModulTextOrg at the same positions, because LowerText gives
  // the lower-case copy the same length.
  length = std::max<long>(0, end - start);
  text = Slice(from, start, length);
}

}  // namespace

void clsModul::Get_VBZeile_Nach_Pos(long pos, long& start, long& length, std::string& text) const {
  Trap("clsModul: Get_VBZeile_Nach_Pos",
       [&] { LogicalLine(*this, ModulText, pos, start, length, text, Get_VBZeilenBeginn(pos)); });
}

void clsModul::Get_VBZeile_Nach_Pos_Org(long pos, long& start, long& length, std::string& text) const {
  Trap("clsModul: Get_VBZeile_Nach_Pos_Org",
       [&] { LogicalLine(*this, ModulTextOrg, pos, start, length, text, Get_VBZeilenBeginn(pos)); });
}

void clsModul::Get_VBZeile_Nach_Pos_Safe(long pos, long& start, long& length, std::string& text) const {
  Trap("clsModul: Get_VBZeile_Nach_Pos_Safe",
       [&] { LogicalLine(*this, ModulText, pos, start, length, text, Get_VBZeilenBeginn_Safe(pos)); });
}

bool clsModul::Get_VBZeile_Bounds(long pos, LineBounds& line) const {
  // When line already holds pos, the bounds are kept and false is returned. true means both ends
  // were computed afresh.
  if (line.Holds(pos)) return false;
  line.start = Get_VBZeilenBeginn(pos);
  line.end = Get_VBZeilenEnde(pos);
  return true;
}

std::string_view clsModul::Get_VBZeile_Text(const LineBounds& line) const {
  const std::string_view t = ModulText;
  // A start outside the text gives an empty view.
  if (line.start < 1 || static_cast<std::size_t>(line.start - 1) >= t.size()) return {};
  const long length = line.Length(t.size());
  walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(length));
  // The view points into ModulText and is only valid as long as that string is neither changed nor
  // destroyed.
  return t.substr(static_cast<std::size_t>(line.start - 1), static_cast<std::size_t>(length));
}

std::shared_ptr<const StatementLine> clsModul::LastStatementLine() const {
  // Returning the shared_ptr by value under the lock lets a caller keep the line alive even after
  // KeepStatementLine replaces it.
  const std::lock_guard<std::mutex> hold(statementLineLock_);
  return statementLine_;
}

void clsModul::KeepStatementLine(std::shared_ptr<const StatementLine> line) const {
  const std::lock_guard<std::mutex> hold(statementLineLock_);
  statementLine_ = std::move(line);
}

std::string clsModul::Get_StringOrg(long start, long end) const {
  std::string r;
  // A module for which myLibrary() holds answers an empty string without touching ModulTextOrg.
  if (myLibrary()) return r;
  // end is exclusive: start 5 and end 9 give the 4 characters at positions 5 to 8. An end before
  // start makes a negative length, which Slice raises inside Trap.
  Trap("clsModul: Get_StringOrg", [&] { r = Slice(ModulTextOrg, start, end - start); });
  return r;
}

std::string clsModul::Get_String(long start, long end) const {
  std::string r;
  Trap("clsModul: Get_String", [&] { r = Slice(ModulText, start, end - start); });
  return r;
}
