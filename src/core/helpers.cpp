#include "core/helpers.h"

#include <algorithm>
#include <array>

#include "core/errors.h"

namespace {

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeSet(std::string_view chars) {
  CharSet set{};
  for (char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}

constexpr CharSet kSonder = MakeSet("=:*/+- ',.()$%!#@&\"\r\n");
constexpr CharSet kSonderOhneAusrufGleich = MakeSet(":*/+- ',.()$%#@&\"\r\n");
constexpr CharSet kWortTrenner = MakeSet(" (),.-+*/=':\"");

inline bool In(const CharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

constexpr char kQuote = '"';
constexpr std::string_view kContinuation = "_\r\n";

// Length of s as a position.
inline long Len(std::string_view s) { return static_cast<long>(s.size()); }

// Parity of the quotes among the first n characters.
bool OddQuotes(std::string_view s, long n) {
  n = std::clamp(n, 0L, Len(s));
  return (std::count(s.begin(), s.begin() + n, kQuote) & 1) != 0;
}

std::string RTrimBlanks(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string TrimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// Walks the occurrences of find that start at pos + 1 or later and lie
// outside string literals, keeping the quote parity as it goes (each
// character is looked at once). visit(position) answers false to stop.
template <class Visit>
void WalkOutsideLiterals(std::string_view s, std::string_view find, long pos, Visit&& visit) {
  if (find.empty()) return;
  size_t from = static_cast<size_t>(std::max(pos, 0L));
  if (from >= s.size()) return;
  size_t counted = 0;  // quotes of s[0, counted) are in odd
  bool odd = false;
  for (size_t p = s.find(find, from); p != std::string_view::npos; p = s.find(find, p + 1)) {
    for (; counted <= p; ++counted)
      if (s[counted] == kQuote) odd = !odd;
    if (!odd && !visit(static_cast<long>(p) + 1)) return;
  }
}

long LinksVonPos(std::string_view s, std::string_view find, long pos) {
  long flen = Len(find);
  long limit = std::min(pos - 1, Len(s));  // characters the occurrence must lie within
  if (flen == 0 || limit < flen) return 0;
  size_t p = s.rfind(find, static_cast<size_t>(limit - flen));
  if (p == std::string_view::npos) return 0;
  bool odd = OddQuotes(s, static_cast<long>(p) + 1);  // quotes of s[0, p]
  for (;;) {
    if (!odd) return static_cast<long>(p) + 1;
    if (p == 0) return 0;
    size_t q = s.rfind(find, p - 1);
    if (q == std::string_view::npos) return 0;
    for (size_t k = p; k > q; --k)
      if (s[k] == kQuote) odd = !odd;
    p = q;
  }
}

// One character of a left-to-right scan: a quote flips the inside-a-string
// state, a bracket outside a string opens or closes one level.
template <typename Depth>
void StepQuotesAndBrackets(char c, bool& odd, Depth& depth) {
  if (c == kQuote)
    odd = !odd;
  else if (!odd && c == '(')
    ++depth;
  else if (!odd && c == ')')
    --depth;
}

}  // namespace

bool IstSonderZeichen(char c) { return In(kSonder, c); }
bool IstSonderZeichen(std::string_view c) { return c.size() == 1 && In(kSonder, c[0]); }
bool IstSonderZeichenAusserAusrufUndGleich(char c) { return In(kSonderOhneAusrufGleich, c); }
bool IstSonderZeichenAusserAusrufUndGleich(std::string_view c) {
  return c.size() == 1 && In(kSonderOhneAusrufGleich, c[0]);
}

std::string GetWortNrAusString(std::string_view line, long n) {
  std::string word;
  Trap("modMain: GetWortNrAusString", [&] {
    if (n < 1) return;
    std::string_view text = line;
    size_t apo = text.find('\'');
    if (apo != std::string_view::npos) text = text.substr(0, apo + 1);
    long count = 0;
    size_t i = 0;
    while (i < text.size()) {
      if (In(kWortTrenner, text[i])) {
        ++i;
        continue;
      }
      size_t b = i;
      while (i < text.size() && !In(kWortTrenner, text[i])) ++i;
      if (++count == n) {
        word.assign(text.substr(b, i - b));
        return;
      }
    }
  });
  return word;
}

std::string Get_ZeileOhneKommentar(std::string_view line) {
  std::string r;
  Trap("modMain: Get_ZeileOhneKommentar", [&] {
    long p = Get_StringPos_RechtsVonPos(line, "'", 0);
    r = p > 0 ? RTrimBlanks(line.substr(0, static_cast<size_t>(p - 1))) : std::string(line);
  });
  return r;
}

std::string GetCodeAusString(std::string_view line) {
  std::string r;
  Trap("modMain: GetCodeAusString", [&] { r = TrimBlanks(Get_ZeileOhneKommentar(line)); });
  return r;
}

bool PositionInString(std::string_view s, long pos) { return OddQuotes(s, pos); }

bool PositionInKlammer(std::string_view s, long pos) {
  long depth = 0;
  bool odd = false;
  long n = std::min(pos - 1, Len(s));
  for (long i = 0; i < n; ++i) {
    StepQuotesAndBrackets(s[static_cast<size_t>(i)], odd, depth);
  }
  return depth > 0;
}

long Get_StringPos_RechtsVonPos(std::string_view s, std::string_view find, long pos) {
  long found = 0;
  Trap("modMain: Get_StringPos_RechtsVonPos", [&] {
    WalkOutsideLiterals(s, find, pos, [&](long p) {
      found = p;
      return false;
    });
  });
  return found;
}

long Get_StringPos_LinksVonPos(std::string_view s, std::string_view find, long pos) {
  long found = 0;
  Trap("modMain: Get_StringPos_LinksVonPos", [&] { found = LinksVonPos(s, find, pos); });
  return found;
}

long Get_AnzStr_InString(std::string_view s, std::string_view find, long fromPos, long toPos) {
  long count = 0;
  Trap("modMain: Get_AnzStr_InString", [&] {
    WalkOutsideLiterals(s, find, fromPos, [&](long p) {
      if (p > toPos) return false;
      ++count;
      return true;
    });
  });
  return count;
}

// The bracket search walks outwards from pos once, keeping the balance of
// the brackets between the walk and pos. Going left, the opening bracket is
// the first "(" at which the "(" of L..pos outnumber the ")" by exactly one;
// going right, the closing bracket is the first ")" at which the ")" of
// pos+1..R outnumber the "(" by exactly one. Brackets inside string
// literals do not count and are no candidates.
std::string Get_KlammerInhalt(std::string_view s, long pos, long& start, long& endPos) {
  std::string inner;
  Trap("modMain: Get_KlammerInhalt", [&] {
    const long len = Len(s);
    auto at = [&](long p) { return s[static_cast<size_t>(p - 1)]; };

    // Left: i runs from pos down to 1; odd is the quote parity of 1..i.
    long left = 0;
    {
      long i = std::min(pos, len);
      bool odd = OddQuotes(s, i);
      long balance = 0;
      for (; i >= 1; --i) {
        char c = at(i);
        if (!odd) {
          if (c == '(') {
            ++balance;
            if (i < pos && balance == 1) {
              left = i;
              break;
            }
          } else if (c == ')') {
            --balance;
          }
        }
        if (c == kQuote) odd = !odd;  // parity of 1..i-1
      }
    }

    // Right: i runs from pos + 1 up; odd is the quote parity of 1..i.
    long right = len + 1;
    {
      long i = std::max(pos, 0L);
      bool odd = OddQuotes(s, i);
      long balance = 0;
      for (++i; i <= len; ++i) {
        char c = at(i);
        if (c == kQuote) odd = !odd;
        if (odd) continue;
        if (c == ')') {
          ++balance;
          if (balance == 1) {
            right = i;
            break;
          }
        } else if (c == '(') {
          --balance;
        }
      }
    }

    start = left + 1;
    endPos = right;
    long n = right - start;
    if (n > 0 && start <= len) inner.assign(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n)));
  });
  return inner;
}

long Get_Next_NotBlankPos_Left(std::string_view s, long pos) {
  long found = 0;
  Trap("modMain: Get_Next_NotBlankPos_Left", [&] {
    for (long k = std::min(pos, Len(s)); k >= 1; --k) {
      if (s[static_cast<size_t>(k - 1)] != ' ') {
        found = k;
        return;
      }
    }
  });
  return found;
}

// The search for the continuation is bounded by the blank R it is checked
// against: one that starts right of R ends the search (R is the answer), and
// of those left of R only the one that directly precedes R's run of blanks
// can lead further. So each pass costs the distance it walks.
long Get_Next_BlankPos_Left(std::string_view s, long pos) {
  long result = 0;
  Trap("modMain: Get_Next_BlankPos_Left", [&] {
    const long len = Len(s);
    auto at = [&](long p) { return (p >= 1 && p <= len) ? s[static_cast<size_t>(p - 1)] : '\0'; };
    auto isContinuation = [&](long c) {
      return c >= 1 && c + 2 <= len &&
             s.compare(static_cast<size_t>(c - 1), kContinuation.size(), kContinuation) == 0;
    };
    // The last blank within the first n characters; 0 if none.
    auto lastBlank = [&](long n) {
      for (long k = std::min(n, len); k >= 1; --k)
        if (at(k) == ' ') return k;
      return 0L;
    };
    // The start of the last continuation lying wholly within the first n
    // characters, as far as it matters for the blank r (see above); 0 if none.
    auto lastContinuation = [&](long n, long r) {
      for (long c = std::min(n, len) - 2; c > r; --c)
        if (isContinuation(c)) return c;
      long c = Get_Next_NotBlankPos_Left(s, r) - 2;
      return isContinuation(c) ? c : 0L;
    };

    if (pos < 2) return;
    long r = lastBlank(pos - 1);
    if (r == 0) return;
    long c = lastContinuation(pos, r);
    for (;;) {
      if (c < 1 || c >= r || Get_Next_NotBlankPos_Left(s, r) != c + 2) {
        result = r;
        return;
      }
      char ch = at(c - 2);
      long p;
      if (ch == '.' || ch == '(') {
        p = c - 2;
      } else if (ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == '&' || ch == ')') {
        result = c - 1;
        return;
      } else {
        char ch2 = at(r + 1);
        p = (ch2 == '.' || ch2 == ')') ? c - 2 : c + 2;
      }
      r = lastBlank(p);
      if (r == 0) return;
      c = lastContinuation(p, r);
    }
  });
  return result;
}

std::string DirOrFileName(std::string_view path, int mode) {
  std::string r;
  Trap("modMain: DirOrFileName", [&] {
    if (path.empty()) return;
    size_t sep = path.find_last_of("\\/");
    if (mode == 1)
      r = sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
    else
      r = sep == std::string_view::npos ? std::string(path) : std::string(path.substr(sep + 1));
  });
  return r;
}

std::string GetStringContent(std::string_view s) {
  std::string r;
  Trap("modMain: GetStringContent", [&] {
    size_t a = s.find(kQuote);
    if (a == std::string_view::npos) return;
    size_t b = s.find(kQuote, a + 1);
    if (b == std::string_view::npos) return;
    r.assign(s.substr(a + 1, b - a - 1));
  });
  return r;
}

// --- QuoteParity ---------------------------------------------------------

void QuoteParity::Reset(std::string_view s) {
  s_ = s;
  odd_.assign(s.size() + 1, 0);
  depth_.assign(s.size() + 1, 0);
  bool odd = false;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    StepQuotesAndBrackets(s[i], odd, depth);
    odd_[i + 1] = odd;
    depth_[i + 1] = depth;
  }
}

bool QuoteParity::InString(long pos) const {
  if (pos <= 0) return false;
  return odd_[static_cast<size_t>(std::min(pos, Length()))] != 0;
}

bool QuoteParity::InKlammer(long pos) const {
  long n = std::min(pos - 1, Length());
  if (n <= 0) return false;
  return depth_[static_cast<size_t>(n)] > 0;
}

long QuoteParity::RechtsVonPos(std::string_view find, long pos) const {
  if (find.empty()) return 0;
  size_t from = static_cast<size_t>(std::max(pos, 0L));
  for (size_t p = s_.find(find, from); p != std::string_view::npos; p = s_.find(find, p + 1))
    if (!odd_[p + 1]) return static_cast<long>(p) + 1;
  return 0;
}

long QuoteParity::LinksVonPos(std::string_view find, long pos) const {
  long flen = static_cast<long>(find.size());
  long limit = std::min(pos - 1, Length());
  if (flen == 0 || limit < flen) return 0;
  size_t p = s_.rfind(find, static_cast<size_t>(limit - flen));
  while (p != std::string_view::npos) {
    if (!odd_[p + 1]) return static_cast<long>(p) + 1;
    if (p == 0) break;
    p = s_.rfind(find, p - 1);
  }
  return 0;
}

long QuoteParity::AnzStr(std::string_view find, long fromPos, long toPos) const {
  if (find.empty()) return 0;
  long count = 0;
  size_t from = static_cast<size_t>(std::max(fromPos, 0L));
  for (size_t p = s_.find(find, from); p != std::string_view::npos; p = s_.find(find, p + 1)) {
    if (static_cast<long>(p) + 1 > toPos) break;
    if (!odd_[p + 1]) ++count;
  }
  return count;
}

bool IsAttributeDirective(std::string_view text) {
  static constexpr std::string_view kWord = "attribute";
  if (text.substr(0, kWord.size()) != kWord) return false;
  std::size_t i = kWord.size();
  const std::size_t blanks = i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == blanks) return false;
  std::size_t end = i;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '=' && text[end] != '\r' &&
         text[end] != '\n')
    ++end;
  const std::string_view name = text.substr(i, end - i);
  return name.substr(0, 3) == "vb_" || name.find(".vb_") != std::string_view::npos;
}
