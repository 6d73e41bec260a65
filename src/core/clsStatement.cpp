#include "core/clsStatement.h"

#include <algorithm>
#include <array>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string RTrimBlanks(std::string_view s) {
  std::size_t b = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(0, b + 1));
}

// Classic Mid: count characters from the 1-based start, cut at the end.
std::string Mid(std::string_view s, long start, long count) {
  if (start < 1) start = 1;
  if (count <= 0 || static_cast<std::size_t>(start - 1) >= s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

// The one character at a 1-based position, or "" outside the text.
std::string_view CharAt(std::string_view s, long pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(pos - 1), 1);
}

}  // namespace

clsStatement::clsStatement() { outside::YieldThrottled(); }

const clsStatement::SplitPart& clsStatement::Part(long i) const {
  if (i < 0 || i > SplitCount()) Raise(vberr::OutOfRange, "Subscript out of range");
  return parts_[static_cast<std::size_t>(i)];
}

void clsStatement::Initialisieren(long pos) {
  Trap("clsStatement: Initialisieren", [&] {
    if (!MyModule) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    position_ = pos;
    MyModule->Get_VBZeile_Nach_Pos(pos, linePos_, lineLen_, lineText_);
    Set_LineNoComment();
    noContent_ = false;
    if (lineNoComment_.find_first_not_of(' ') == std::string::npos) {
      noContent_ = true;
      return;
    }
    Set_Statement(pos);
    posInStatement_ = pos - statementPos_ + 1;
    Split_Statement();
  });
}

void clsStatement::Set_LineNoComment() {
  Trap("clsStatement: Set_LineNoComment", [&] {
    std::size_t cut = std::string::npos;
    for (std::size_t at = lineText_.find('\''); at != std::string::npos; at = lineText_.find('\'', at + 1)) {
      // The apostrophe at line index at + 1; the character after it lies at
      // module position LinePos + at + 1.
      if (!MyModule->PosIsString(linePos_ + static_cast<long>(at) + 1)) {
        cut = at;
        break;
      }
    }
    lineNoComment_ = RTrimBlanks(cut == std::string::npos ? std::string_view(lineText_)
                                                          : std::string_view(lineText_).substr(0, cut));
    codeLen_ = static_cast<long>(lineNoComment_.size());
    lineQuotes_.Reset(lineNoComment_);
  });
}

long clsStatement::Get_StringPos_RechtsVonPos(std::string_view s, long pos) const {
  long found = 0;
  Trap("clsStatement: Get_StringPos_RechtsVonPos", [&] {
    if (s.empty()) return;
    std::size_t from = static_cast<std::size_t>(std::max(pos, 0L));
    for (std::size_t at = lineNoComment_.find(s, from); at != std::string::npos; at = lineNoComment_.find(s, at + 1)) {
      long q = static_cast<long>(at) + 1;
      if (!MyModule->PosIsString(linePos_ + q)) {
        found = q;
        return;
      }
    }
  });
  return found;
}

long clsStatement::Get_StringPos_LinksVonPos(std::string_view s, long pos) const {
  long found = 0;
  // Wholly at or before pos = wholly within the first pos characters.
  Trap("clsStatement: Get_StringPos_LinksVonPos", [&] { found = lineQuotes_.LinksVonPos(s, pos + 1); });
  return found;
}

long clsStatement::Get_StrPos_RechtsVonPos_InStatement(std::string_view s, long pos) const {
  long found = 0;
  Trap("clsStatement: Get_StrPos_RechtsVonPos_InStatement",
       [&] { found = statementQuotes_.RechtsVonPos(s, pos); });
  return found;
}

long clsStatement::Get_NextTrenner_Rechts(long pos) const {
  long r = 0;
  Trap("clsStatement: Get_NextTrenner_Rechts", [&] {
    long b = Get_StrPos_RechtsVonPos_InStatement(" ", pos);
    // The ":=" found last answers every later search that starts before it
    // (and "none" answers every search after one that found none), so a
    // split that walks left to right searches each stretch once.
    if (!(assignFrom_ >= 0 && pos >= assignFrom_ && (assignAt_ == 0 || pos < assignAt_))) {
      assignFrom_ = pos;
      assignAt_ = Get_StrPos_RechtsVonPos_InStatement(":=", pos);
    }
    long c = assignAt_;
    if (c == 0)
      r = b;
    else if (b == 0 || c < b)
      r = c + 1;
    else
      r = b;
  });
  return r;
}

bool clsStatement::PosInKlammer(long pos) const { return statementQuotes_.InKlammer(pos); }

void clsStatement::Set_Statement(long pos) {
  Trap("clsStatement: Set_Statement", [&] {
    long startIdx = 1, endIdx = codeLen_;
    if (lineNoComment_.find(" then ") != std::string::npos || lineNoComment_.find(": ") != std::string::npos) {
      long r = pos - linePos_ + 1;
      long cL = Get_StringPos_LinksVonPos(": ", r);
      long tL = Get_StringPos_LinksVonPos(" then ", r);
      if (cL > tL)
        startIdx = cL + 2;
      else if (tL > 0)
        startIdx = tL + 6;
      long cR = Get_StringPos_RechtsVonPos(": ", r);
      long tR = Get_StringPos_RechtsVonPos(" then ", r);
      if (cR > 0 && (tR == 0 || cR < tR))
        endIdx = cR - 1;
      else if (tR > 0)
        endIdx = tR - 1;
    }
    statement_ = Mid(lineNoComment_, startIdx, endIdx - startIdx + 1);
    statementPos_ = linePos_ + startIdx - 1;
    // Continuations become three blanks each, which keeps every position.
    for (std::size_t at = statement_.find("_\r\n"); at != std::string::npos; at = statement_.find("_\r\n", at + 3))
      statement_.replace(at, 3, "   ");
    std::size_t lead = statement_.find_first_not_of(' ');
    if (lead == std::string::npos) lead = statement_.size();
    statement_.erase(0, lead);
    statementPos_ += static_cast<long>(lead);
    statementLen_ = static_cast<long>(statement_.size());
    statementQuotes_.Reset(statement_);
    assignFrom_ = -1;
  });
}

void clsStatement::Split_Statement() {
  Trap("clsStatement: Split_Statement", [&] {
    // The parts are kept as they are cut, so no character of the text (a
    // literal may hold any) can be mistaken for a part boundary.
    std::vector<std::string> raw;
    const std::string& s = statement_;
    const long len = statementLen_;
    long a = 1;
    long b = Get_NextTrenner_Rechts(1);
    while (b > 0) {
      if (PosInKlammer(b)) {
        b = Get_StrPos_RechtsVonPos_InStatement(" ", b + 1);
        continue;
      }
      long e = b;
      while (b < len && s[static_cast<std::size_t>(b)] == ' ') ++b;  // the character at b + 1
      // The left side is looked at, not copied: a long run of joined parts
      // costs nothing per blank.
      const std::string_view left =
          e > a ? std::string_view(s).substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(e - a))
                : std::string_view();
      if (!(b != e && BlankNoBlank(left, CharAt(s, b + 1)))) {
        raw.push_back(Mid(s, a, b - a));
        a = b + 1;
      }
      b = Get_NextTrenner_Rechts(b + 1);
    }
    raw.push_back(Mid(s, a, len - a + 1));

    parts_.assign(1, SplitPart{});
    long prevPos = 0, prevRawLen = 0;
    for (std::string& text : raw) {
      SplitPart part;
      part.Pos = prevPos + prevRawLen + 1;
      long rawLen = static_cast<long>(text.size());
      if (posInStatement_ >= part.Pos && posInStatement_ <= part.Pos + rawLen - 1)
        splitNr_ = static_cast<long>(parts_.size());
      part.Str = RTrimBlanks(text);
      part.Len = static_cast<long>(part.Str.size());
      parts_.push_back(std::move(part));
      prevPos = parts_.back().Pos;
      prevRawLen = rawLen;
    }
    // A position on a separator keeps the part number of an earlier call;
    // its text and place are taken only while that part exists.
    if (splitNr_ >= 0 && splitNr_ <= SplitCount()) {
      splitStr_ = parts_[static_cast<std::size_t>(splitNr_)].Str;
      splitPos_ = parts_[static_cast<std::size_t>(splitNr_)].Pos;
    }
    posInSplit_ = posInStatement_ - splitPos_ + 1;
  });
}

bool clsStatement::BlankNoBlank(std::string_view left, std::string_view right) {
  static constexpr std::array<std::string_view, 15> kOperators = {
      "and", "or", "to", "+", "-", "*", "/", "=", ",", "&", "<", ">", "<>", "<=", ">="};
  std::string_view lt = TrimBlanks(left);
  if (!lt.empty() && (lt.back() == '.' || lt.back() == '(')) return true;
  if (right == ")") return true;
  if (right == "." || right == "(") {
    bool isOperator = std::find(kOperators.begin(), kOperators.end(), lt) != kOperators.end();
    bool quoteLast = !left.empty() && left.back() == '"';
    if (!isOperator && !quoteLast) return true;
  }
  return false;
}

bool clsStatement::BlankNoBlanks(std::string_view text, long pos, long& newPos) {
  if (pos < 2) return false;
  if (CharAt(text, pos - 1) != " ") return false;
  long k = pos - 1;
  while (k >= 1 && CharAt(text, k) == " ") --k;
  if (k < 2) return false;
  newPos = k + 1;
  return BlankNoBlank(CharAt(text, k), CharAt(text, pos + 1));
}

std::string clsStatement::Get_Prop_With_Parents(long pos) {
  std::string expr;
  Trap("clsStatement: Get_Prop_With_Parents", [&] {
    std::string s = splitStr_;
    long e = pos;
    long offset = 0;  // index in Split_Str = index in s + offset
    while (PositionInKlammer(s, e)) {
      long start = 0, endPos = 0;
      std::string inner = Get_KlammerInhalt(s, e, start, endPos);
      if (start <= 1 && inner.size() >= s.size()) break;  // no enclosing bracket after all
      offset += start - 1;
      e -= start - 1;
      s = std::move(inner);
    }
    long stop = 0;  // the blank before the expression; 0 when it starts s
    long b = e;
    for (;;) {
      b = Get_Next_BlankPos_Left(s, b);
      if (b == 0) break;
      if (PositionInKlammer(s, b)) continue;
      long newPos = 0;
      if (!BlankNoBlanks(s, b, newPos)) {
        stop = b;
        break;
      }
      b = newPos;
    }
    expr = Mid(s, stop + 1, e - stop);
    parentStartPos_ = statementPos_ + splitPos_ + (stop + 1 + offset) - 2;
    if (!expr.empty() && (expr[0] == '-' || expr[0] == '#')) expr.erase(0, 1);
  });
  return expr;
}
