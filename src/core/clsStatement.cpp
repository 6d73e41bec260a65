#include "core/clsStatement.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "core/walk_steps.h"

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

// Counts the characters a search from pos (1-based, found: where it
// stopped, 0 for none) passed over in a text of len characters.
void CountSearched(walksteps::Walk walk, long pos, long found, long len) {
  const long to = found > 0 ? found : len;
  walksteps::Add(walk, to > pos ? static_cast<std::uint64_t>(to - pos) + 1 : 1);
}

}  // namespace

clsStatement::clsStatement() { outside::YieldThrottled(); }

const clsStatement::SplitPart& clsStatement::Part(long i) const {
  if (i < 0 || i > SplitCount()) Raise(vberr::OutOfRange, "Subscript out of range");
  return parts_[static_cast<std::size_t>(i)];
}

namespace {

const std::string& NoText() {
  static const std::string none;
  return none;
}

// The 0-based starts of what in s, rising, overlapping ones included.
std::vector<long> Occurrences(std::string_view s, std::string_view what) {
  std::vector<long> at;
  for (std::size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + 1))
    at.push_back(static_cast<long>(p));
  return at;
}

}  // namespace

const std::string& clsStatement::LineText() const { return line_ ? line_->text : NoText(); }
long clsStatement::LinePos() const { return line_ ? line_->pos : 0; }
long clsStatement::LineLen() const { return line_ ? line_->len : 0; }
const std::string& clsStatement::LineNoComment() const { return line_ ? line_->noComment : NoText(); }
long clsStatement::CodeLen() const { return line_ ? line_->codeLen : 0; }

std::shared_ptr<const StatementLine> clsStatement::LineAt(long pos) const {
  clsModul& m = *MyModule;
  const std::string& t = m.ModulText;
  const bool inText = pos >= 1 && static_cast<std::size_t>(pos) <= t.size();
  if (inText) {
    std::shared_ptr<const StatementLine> last = m.LastStatementLine();
    if (last && last->textData == t.data() && last->textSize == t.size() && last->flagData == m.CharFlag.data() &&
        last->flagSize == m.CharFlag.size() && pos >= last->pos && (last->lineEnd == 0 || pos <= last->lineEnd))
      return last;
  }
  auto line = std::make_shared<StatementLine>();
  // A step that fails leaves what this statement held before.
  if (line_) {
    line->text = line_->text;
    line->pos = line_->pos;
    line->len = line_->len;
    line->noComment = line_->noComment;
    line->codeLen = line_->codeLen;
  }
  m.Get_VBZeile_Nach_Pos(pos, line->pos, line->len, line->text);
  walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(line->text.size()) + 1);
  bool cut = Trap("clsStatement: Set_LineNoComment", [&] {
    std::size_t at = line->text.find('\'');
    for (; at != std::string::npos; at = line->text.find('\'', at + 1)) {
      // The apostrophe at line index at + 1; the character after it lies at
      // module position LinePos + at + 1.
      if (!m.PosIsString(line->pos + static_cast<long>(at) + 1)) break;
    }
    line->noComment = RTrimBlanks(at == std::string::npos ? std::string_view(line->text)
                                                          : std::string_view(line->text).substr(0, at));
    line->codeLen = static_cast<long>(line->noComment.size());
  });
  line->quotes.Reset(line->noComment);
  line->blank = line->noComment.find_first_not_of(' ') == std::string::npos;
  const std::vector<long> colons = Occurrences(line->noComment, ": ");
  const std::vector<long> thens = Occurrences(line->noComment, " then ");
  line->separators = !colons.empty() || !thens.empty();
  // The flags of every position of the line's code can be read.
  line->flagsCover = line->pos >= 1 && m.CharFlag.size() > static_cast<std::size_t>(line->pos + line->codeLen);
  for (const auto& [all, byQuotes, byFlags] :
       {std::tie(colons, line->colonByQuotes, line->colonByFlags), std::tie(thens, line->thenByQuotes, line->thenByFlags)}) {
    for (long p : all) {
      if (!line->quotes.InString(p + 1)) byQuotes.push_back(p);
      if (line->flagsCover && !m.PosIsString(line->pos + p + 1)) byFlags.push_back(p);
    }
  }
  walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(line->noComment.size()) + 1);
  const long end = line->pos + line->len;
  line->lineEnd = static_cast<std::size_t>(end) <= t.size() ? end : 0;
  line->textData = t.data();
  line->textSize = t.size();
  line->flagData = m.CharFlag.data();
  line->flagSize = m.CharFlag.size();
  if (inText && cut && line->flagsCover) m.KeepStatementLine(line);
  return line;
}

void clsStatement::Initialisieren(long pos) {
  Trap("clsStatement: Initialisieren", [&] {
    if (!MyModule) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    position_ = pos;
    line_ = LineAt(pos);
    noContent_ = false;
    if (line_->blank) {
      noContent_ = true;
      return;
    }
    Set_Statement(pos);
    posInStatement_ = pos - statementPos_ + 1;
    Split_Statement();
  });
}

namespace {

// The last start in `at` (rising 0-based starts of a text of flen
// characters) lying wholly within the first pos - 1 characters of a text
// of length characters, 1-based; 0 when none.
long LastWithin(const std::vector<long>& at, long flen, long length, long pos) {
  const long limit = std::min(pos - 1, length);
  if (flen == 0 || limit < flen) return 0;
  auto it = std::upper_bound(at.begin(), at.end(), limit - flen);
  return it == at.begin() ? 0 : *(it - 1) + 1;
}

// The first start in `at` at from or later, 1-based; 0 when none.
long FirstFrom(const std::vector<long>& at, long from) {
  auto it = std::lower_bound(at.begin(), at.end(), std::max(from, 0L));
  return it == at.end() ? 0 : *it + 1;
}

}  // namespace

long clsStatement::Get_StringPos_RechtsVonPos(std::string_view s, long pos) const {
  long found = 0;
  Trap("clsStatement: Get_StringPos_RechtsVonPos", [&] {
    if (s.empty() || !line_) return;
    const StatementLine& line = *line_;
    if (line.flagsCover && (s == ": " || s == " then ")) {
      found = FirstFrom(s == ": " ? line.colonByFlags : line.thenByFlags, pos);
      return;
    }
    const std::string& code = line.noComment;
    std::size_t from = static_cast<std::size_t>(std::max(pos, 0L));
    for (std::size_t at = code.find(s, from); at != std::string::npos; at = code.find(s, at + 1)) {
      long q = static_cast<long>(at) + 1;
      if (!MyModule->PosIsString(line.pos + q)) {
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
  Trap("clsStatement: Get_StringPos_LinksVonPos", [&] {
    if (!line_) return;
    const StatementLine& line = *line_;
    if (s == ": " || s == " then ")
      found = LastWithin(s == ": " ? line.colonByQuotes : line.thenByQuotes, static_cast<long>(s.size()),
                         line.quotes.Length(), pos + 1);
    else
      found = line.quotes.LinksVonPos(s, pos + 1);
  });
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
    CountSearched(walksteps::kSplit, pos, b, statementLen_);
    // The ":=" found last answers every later search that starts before it
    // (and "none" answers every search after one that found none), so a
    // split that walks left to right searches each stretch once.
    if (!(assignFrom_ >= 0 && pos >= assignFrom_ && (assignAt_ == 0 || pos < assignAt_))) {
      assignFrom_ = pos;
      assignAt_ = Get_StrPos_RechtsVonPos_InStatement(":=", pos);
      CountSearched(walksteps::kSplit, pos, assignAt_, statementLen_);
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
    const StatementLine& line = *line_;
    long startIdx = 1, endIdx = line.codeLen;
    if (line.separators) {
      long r = pos - line.pos + 1;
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
    statement_ = Mid(line.noComment, startIdx, endIdx - startIdx + 1);
    statementPos_ = line.pos + startIdx - 1;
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
      walksteps::Add(walksteps::kSplit);
      if (PosInKlammer(b)) {
        const long from = b + 1;
        b = Get_StrPos_RechtsVonPos_InStatement(" ", from);
        CountSearched(walksteps::kSplit, from, b, len);
        continue;
      }
      long e = b;
      while (b < len && s[static_cast<std::size_t>(b)] == ' ') ++b;  // the character at b + 1
      walksteps::Add(walksteps::kSplit, static_cast<std::uint64_t>(b - e));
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
    long first = 0;
    expr = PropWithParents(splitStr_, pos, first);
    parentStartPos_ = statementPos_ + splitPos_ + first - 2;
  });
  return expr;
}

// The text shrinks to ever smaller bracket contents while the position lies
// in brackets; each content is a stretch [base, base + len) of the part.
// The bracket depth before every index of the part is counted once, so the
// depth inside a stretch is a difference of two counts, and the brackets
// that enclose a position are found by binary search among the brackets of
// one depth: one step per level costs a logarithm, not the length of the
// text (a statement thousands of brackets deep stays fast).
std::string clsStatement::PropWithParents(std::string_view text, long pos, long& first) {
  const long n = static_cast<long>(text.size());
  long base = 0;  // the current text is text[base, base + len); index i of it is text index base + i
  long len = n;
  long e = pos;

  // depth[k]: "(" minus ")" outside literals among text[0, k). Most parts
  // are short and ask once or twice: those are answered by a plain count,
  // and the table is built only when more questions follow.
  std::vector<long> depth;
  int counted = 0;
  auto depthAt = [&](long k) {
    if (depth.empty()) {
      walksteps::Add(walksteps::kPropSearch, static_cast<std::uint64_t>(n) + 1);
      depth.assign(static_cast<std::size_t>(n) + 1, 0);
      bool odd = false;
      long d = 0;
      for (long i = 0; i < n; ++i) {
        char c = text[static_cast<std::size_t>(i)];
        if (c == '"') odd = !odd;
        else if (!odd && c == '(') ++d;
        else if (!odd && c == ')') --d;
        depth[static_cast<std::size_t>(i) + 1] = d;
      }
    }
    return depth[static_cast<std::size_t>(k)];
  };
  // More "(" than ")" before index p of the current text.
  auto inBrackets = [&](long p) {
    if (depth.empty() && counted < 2) {
      ++counted;
      walksteps::Add(walksteps::kPropSearch, static_cast<std::uint64_t>(std::max(p, 1L)));
      return PositionInKlammer(text.substr(static_cast<std::size_t>(base), static_cast<std::size_t>(len)), p);
    }
    long m = std::min(p - 1, len);
    return m > 0 && depthAt(base + m) - depthAt(base) > 0;
  };

  // The brackets outside literals as (depth after the bracket, 1-based
  // index in text), sorted; built on the first descent only.
  using Bracket = std::pair<long, long>;
  std::vector<Bracket> opens, closes;
  bool indexed = false;
  while (inBrackets(e)) {
    walksteps::Add(walksteps::kPropSearch);
    if (!indexed) {
      // A counted bracket is where the depth steps up or down.
      walksteps::Add(walksteps::kPropSearch, static_cast<std::uint64_t>(n));
      for (long k = 1; k <= n; ++k) {
        const long d = depthAt(k);
        if (d > depthAt(k - 1)) opens.emplace_back(d, k);
        else if (d < depthAt(k - 1)) closes.emplace_back(d, k);
      }
      std::sort(opens.begin(), opens.end());
      std::sort(closes.begin(), closes.end());
      indexed = true;
    }
    // Opening bracket: the last "(" before e (within the text) after which
    // the depth equals the depth at e, as a walk from e leftwards meets it.
    long left = 0;
    const long top = std::min(e, len);
    if (top >= 1) {
      const long limit = std::min(e - 1, len);
      const long v = depthAt(base + top);
      auto it = std::upper_bound(opens.begin(), opens.end(), Bracket{v, base + limit});
      if (it != opens.begin()) {
        --it;
        if (it->first == v && it->second > base) left = it->second - base;
      }
    }
    // Closing bracket: the first ")" after e that takes the depth one below
    // the depth at e.
    long right = len + 1;
    const long from = std::max(e, 0L);
    if (from < len) {
      const long v = depthAt(base + from) - 1;
      auto it = std::lower_bound(closes.begin(), closes.end(), Bracket{v, base + from + 1});
      if (it != closes.end() && it->first == v && it->second <= base + len) right = it->second - base;
    }
    const long start = left + 1;
    const long innerLen = (right - start > 0 && start <= len) ? right - start : 0;
    if (start <= 1 && innerLen >= len) break;  // no enclosing bracket after all
    base += start - 1;
    e -= start - 1;
    len = innerLen;
  }

  const std::string_view s = text.substr(static_cast<std::size_t>(base), static_cast<std::size_t>(len));
  long stop = 0;  // the blank before the expression; 0 when it starts s
  long b = e;
  for (;;) {
    const long from = b;
    b = Get_Next_BlankPos_Left(s, b);
    walksteps::Add(walksteps::kPropSearch, static_cast<std::uint64_t>(std::max(from - b, 1L)));
    if (b == 0) break;
    if (inBrackets(b)) continue;
    long newPos = 0;
    if (!BlankNoBlanks(s, b, newPos)) {
      stop = b;
      break;
    }
    walksteps::Add(walksteps::kPropSearch, static_cast<std::uint64_t>(std::max(b - newPos, 1L)));
    b = newPos;
  }
  std::string expr = Mid(s, stop + 1, e - stop);
  first = stop + 1 + base;
  if (!expr.empty() && (expr[0] == '-' || expr[0] == '#')) expr.erase(0, 1);
  return expr;
}
