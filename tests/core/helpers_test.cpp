/*
 * Tests the text helpers for lines of Basic code, with its parts under test and the `ref`
 * namespace supplying a slow step-by-step copy of each search that starts from position 1 and
 * recounts quotes for every candidate. Positions are 1-based throughout, with 0 meaning "not
 * found". Table tests pin down word splitting, comment cutting, bracket contents, path parts and
 * the blank search across line continuations. Randomised rounds with fixed seeds then compare the
 * fast functions and a QuoteParity built once per text against the reference on every position,
 * including ones outside the text.
 */
#include "core/helpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fakes.h"

namespace {

// Straightforward versions of the searches, recounting the quotes for every
// candidate: the answers the fast walks must reproduce.
namespace ref {

// Length as long, so the 1-based position arithmetic below can go below zero without unsigned
// wraparound.
long Len(const std::string& s) { return static_cast<long>(s.size()); }

// Counts the quotes at positions 1 through pos; an odd count means inside. An opening quote
// therefore counts as inside and a closing one as outside: in a "bc" d, the quote at 3 is inside
// and the one at 6 is not.
bool InString(const std::string& s, long pos) {
  long n = 0;
  for (long i = 1; i <= pos && i <= Len(s); ++i)
    if (s[i - 1] == '"') ++n;
  return n % 2 == 1;
}

// True when find lies wholly inside s starting at 1-based p; the bounds check comes first so
// compare never reads past the end.
bool Matches(const std::string& s, const std::string& find, long p) {
  return p >= 1 && p + Len(find) - 1 <= Len(s) && s.compare(p - 1, find.size(), find) == 0;
}

// The first match that starts after pos and is not inside a literal; 0 when there is none,
// including for an empty find, which never passes Matches.
long Rechts(const std::string& s, const std::string& find, long pos) {
  for (long p = pos + 1; p <= Len(s); ++p)
    if (Matches(s, find, p) && !InString(s, p)) return p;
  return 0;
}

// The match must end before pos, so the latest start tried is pos - Len(find): for ": " and pos 20
// that is 18, ending at 19.
long Links(const std::string& s, const std::string& find, long pos) {
  for (long p = pos - Len(find); p >= 1; --p)
    if (Matches(s, find, p) && !InString(s, p)) return p;
  return 0;
}

// Each search starts just after the previous match's start, so overlapping matches each count, and
// only matches starting at or before `to` are counted.
long Anz(const std::string& s, const std::string& find, long from, long to) {
  long n = 0;
  for (long p = Rechts(s, find, from); p > 0 && p <= to; p = Rechts(s, find, p)) ++n;
  return n;
}

// Only brackets strictly before pos and outside literals count, so a bracket standing at pos does
// not yet open or close.
bool InKlammer(const std::string& s, long pos) {
  long open = 0, close = 0;
  for (long p = 1; p < pos && p <= Len(s); ++p) {
    if (InString(s, p)) continue;
    if (s[p - 1] == '(') ++open;
    if (s[p - 1] == ')') ++close;
  }
  return open > close;
}

// The bracket search step by step, stopped at the ends of the string.
std::string KlammerInhalt(const std::string& s, long pos, long& start, long& endPos) {
  long L = pos;
  for (;;) {
    L = Links(s, "(", L);
    if (L == 0) break;
    if (Anz(s, "(", L - 1, pos) - Anz(s, ")", L - 1, pos) == 1) break;
  }
  long R = pos;
  for (;;) {
    R = Rechts(s, ")", R);
    if (R == 0) {
      R = Len(s) + 1;
      break;
    }
    if (Anz(s, ")", pos, R) - Anz(s, "(", pos, R) == 1) break;
  }
  start = L + 1;
  endPos = R;
  return R - start > 0 ? s.substr(start - 1, R - start) : "";
}

// The last non-blank at or before pos; only spaces count as blank, and a pos past the end is
// clamped to the length.
long NotBlankLeft(const std::string& s, long pos) {
  for (long k = std::min(pos, Len(s)); k >= 1; --k)
    if (s[k - 1] != ' ') return k;
  return 0;
}

long LastBlank(const std::string& s, long n) {
  for (long k = std::min(n, Len(s)); k >= 1; --k)
    if (s[k - 1] == ' ') return k;
  return 0;
}

// The search starts two before n so all three characters of "_\r\n" lie at or before n.
long LastContinuation(const std::string& s, long n) {
  for (long c = std::min(n, Len(s)) - 2; c >= 1; --c)
    if (Matches(s, "_\r\n", c)) return c;
  return 0;
}

// R is the last blank before pos. When it sits in the indent of a continued line, which means the
// last non-blank before R is the "\n" at C+2, that blank is layout, not a separator. The character
// before " _" then decides: after "." or "(" the search goes on left of it. After an operator the
// answer is the blank before "_". Otherwise a continued line starting with "." or ")" goes on to
// the left, and any other line searches from C+2, which finds that same blank before "_".
long BlankLeft(const std::string& s, long pos) {
  auto at = [&](long p) { return p >= 1 && p <= Len(s) ? s[p - 1] : '\0'; };
  if (pos < 2) return 0;
  long R = LastBlank(s, pos - 1);
  if (R == 0) return 0;
  long C = LastContinuation(s, pos);
  for (;;) {
    if (C < 1 || C >= R) return R;
    if (NotBlankLeft(s, R) != C + 2) return R;
    char ch = at(C - 2);
    long P;
    if (ch == '.' || ch == '(') {
      P = C - 2;
    } else if (std::string("+-*/&)").find(ch) != std::string::npos && ch != '\0') {
      return C - 1;
    } else {
      char ch2 = at(R + 1);
      P = (ch2 == '.' || ch2 == ')') ? C - 2 : C + 2;
    }
    R = LastBlank(s, P);
    if (R == 0) return 0;
    C = LastContinuation(s, P);
  }
}

}  // namespace ref

// Joins count randomly picked pieces; the same seed always gives the same texts.
std::string RandomText(std::mt19937& rng, const std::vector<std::string>& pieces, int count) {
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::string s;
  for (int i = 0; i < count; ++i) s += pieces[pick(rng)];
  return s;
}

// Each listed character is a separator on its own, and only "!" and "=" are dropped by the
// narrower set. Anything that is not exactly one separator character, including the empty string
// and two-character strings, is neither.
TEST(Helpers, SeparatorSets) {
  for (char c : std::string("=:*/+- ',.()$%!#@&\"\r\n")) {
    EXPECT_TRUE(IstSonderZeichen(std::string(1, c))) << int(c);
    EXPECT_EQ(IstSonderZeichenAusserAusrufUndGleich(std::string(1, c)), c != '!' && c != '=') << int(c);
  }
  for (const char* s : {"a", "_", "<", ">", "\t", "[", "", "==", ". "}) {
    EXPECT_FALSE(IstSonderZeichen(s)) << s;
    EXPECT_FALSE(IstSonderZeichenAusserAusrufUndGleich(s)) << s;
  }
  EXPECT_TRUE(IstSonderZeichen('&'));
  EXPECT_FALSE(IstSonderZeichenAusserAusrufUndGleich('='));
}

TEST(Helpers, WordNumbers) {
  struct Case {
    const char* line;
    long n;
    const char* word;
  } cases[] = {
      {"Form=frmMain.frm", 1, "Form"},
      {"Form=frmMain.frm", 2, "frmMain"},
      {"Form=frmMain.frm", 3, "frm"},
      {"Form=frmMain.frm", 4, ""},
      {"Form=frmMain.frm", 0, ""},
      {"Form=frmMain.frm", -1, ""},
      {"  (Module=modA; modA.bas", 1, "Module"},
      {"  (Module=modA; modA.bas", 2, "modA;"},
      {"Reference=*\\G{0}#2.0#0#x.dll#Lib", 2, "\\G{0}#2"},
      {"Form=a 'b c", 2, "a"},
      {"Form=a 'b c", 3, ""},
      {"Name=\"a'b\" c", 2, "a"},  // an apostrophe inside quotes cuts as well
      {"Name=\"a'b\" c", 3, ""},
      {"", 1, ""},
  };
  // Words are cut at separators and numbered from 1; a number of 0 or less, or past the last word,
  // gives "". Nothing after an apostrophe counts, even one inside quotes.
  for (const auto& c : cases) EXPECT_EQ(GetWortNrAusString(c.line, c.n), c.word) << c.line << " #" << c.n;
}

TEST(Helpers, CommentCut) {
  // The apostrophe inside the literal does not start the comment; the blanks before the comment go
  // with it, while leading blanks stay.
  EXPECT_EQ(Get_ZeileOhneKommentar("x = \"it's\"   ' note 'x"), "x = \"it's\"");
  EXPECT_EQ(Get_ZeileOhneKommentar("  a = 1   ' c"), "  a = 1");
  EXPECT_EQ(Get_ZeileOhneKommentar("  b = 2  "), "  b = 2  ");  // no comment: unchanged
  EXPECT_EQ(Get_ZeileOhneKommentar("' all comment"), "");
  // GetCodeAusString also trims the start, so only the code itself is left and a blank line
  // becomes "".
  EXPECT_EQ(GetCodeAusString("  a = 1   ' c"), "a = 1");
  EXPECT_EQ(GetCodeAusString("  b = 2  "), "b = 2");
  EXPECT_EQ(GetCodeAusString("   "), "");
}

TEST(Helpers, PositionsInsideStringsAndBrackets) {
  const std::string s = "a \"bc\" d";  // quotes at 3 and 6
  struct Case {
    long pos;
    bool inString;
  } cases[] = {{-1, false}, {0, false}, {1, false}, {3, true}, {4, true}, {5, true},
               {6, false}, {8, false}, {20, false}};
  // Positions before 1 or past the end are never inside; the table ties each quote position to the
  // quote-parity rule above.
  for (const auto& c : cases) EXPECT_EQ(PositionInString(s, c.pos), c.inString) << c.pos;

  const std::string k = "f(a, \")\", b) \"(\" x";
  // The search sees f( as the only open bracket, because the ")" inside the literal does not
  // count.
  EXPECT_TRUE(PositionInKlammer(k, 11));   // b: the ")" in the literal does not close
  EXPECT_FALSE(PositionInKlammer(k, 18));  // x: the "(" in the literal does not open
  EXPECT_FALSE(PositionInKlammer(k, 2));   // the "(" itself stands at, not before, pos
  EXPECT_TRUE(PositionInKlammer(k, 3));
  EXPECT_FALSE(PositionInKlammer(k, 0));
}

TEST(Helpers, SearchesSkipStringLiterals) {
  const std::string s = "a = \"x: y\": b = 1: c";  // ": " at 7 (literal), 11, 18
  // Each search starts after pos, so feeding a result back in finds the next one; an empty pattern
  // or a pos past the end gives 0.
  EXPECT_EQ(Get_StringPos_RechtsVonPos(s, ": ", 0), 11);
  EXPECT_EQ(Get_StringPos_RechtsVonPos(s, ": ", 11), 18);
  EXPECT_EQ(Get_StringPos_RechtsVonPos(s, ": ", 18), 0);
  EXPECT_EQ(Get_StringPos_RechtsVonPos(s, "", 0), 0);
  EXPECT_EQ(Get_StringPos_RechtsVonPos(s, ": ", 500), 0);
  EXPECT_EQ(Get_StringPos_LinksVonPos(s, ": ", 21), 18);
  EXPECT_EQ(Get_StringPos_LinksVonPos(s, ": ", 20), 18);  // wholly within the first 19
  EXPECT_EQ(Get_StringPos_LinksVonPos(s, ": ", 19), 11);
  EXPECT_EQ(Get_StringPos_LinksVonPos(s, ": ", 11), 0);  // the one at 7 is in the literal
  EXPECT_EQ(Get_AnzStr_InString(s, ": ", 0, 100), 2);
  EXPECT_EQ(Get_AnzStr_InString(s, ": ", 0, 17), 1);
  EXPECT_EQ(Get_AnzStr_InString(s, ": ", 11, 18), 1);
  // The quotes stand at 5 and 10. The opening one counts as inside its own literal and is skipped;
  // only the closing one is counted.
  EXPECT_EQ(Get_AnzStr_InString(s, "\"", 0, 100), 1);  // a closing quote is outside
}

TEST(Helpers, BracketContents) {
  struct Case {
    const char* s;
    long pos;
    const char* inner;
    long start, end;
  } cases[] = {
      {"f(a, (b), c)", 7, "b", 7, 8},
      {"f(a, (b), c)", 11, "a, (b), c", 3, 12},
      {"f(a, (b), c)", 3, "a, (b), c", 3, 12},
      {"f(\"(\", x)", 8, "\"(\", x", 3, 9},  // brackets in literals do not count
      {"f(g(1), \")\", x) + 2", 14, "g(1), \")\", x", 3, 15},
      // unbalanced: the search stops at the ends of the string
      {"f(a, (b", 7, "b", 7, 8},
      {"f(a, (b), c", 11, "a, (b), c", 3, 12},
      {"a, b) + c", 1, "a, b", 1, 5},
      {"a b", 2, "a b", 1, 4},
      {")))x", 4, ")))x", 1, 5},
      {"", 1, "", 1, 1},
  };
  for (const auto& c : cases) {
    // Seeding start and end with -7 shows the function writes both, even for the empty string.
    long start = -7, end = -7;
    EXPECT_EQ(Get_KlammerInhalt(c.s, c.pos, start, end), c.inner) << c.s << " @" << c.pos;
    EXPECT_EQ(start, c.start) << c.s << " @" << c.pos;
    EXPECT_EQ(end, c.end) << c.s << " @" << c.pos;
  }
}

TEST(Helpers, BlankLeftAcrossLineContinuations) {
  struct Case {
    const char* s;
    long pos;
    long blank;
  } cases[] = {
      {"x = a.b", 7, 4},
      {"ab", 1, 0},
      {"abc", 3, 0},
      {"x = a. _\r\n    b", 15, 4},            // broken after "."
      {"x = f( _\r\n    b", 15, 4},            // broken after "("
      {"x = a & _\r\n    b", 16, 8},           // broken after an operator: the blank before "_"
      {"y = a _\r\n    .b", 15, 4},            // continued line starts with "."
      {"call f _\r\n    b", 15, 7},            // neither: the blank before "_"
      {"x a._\r\nb", 8, 2},                    // no blank before "_": no continuation of ours
      {"x = a. _\r\n  y b", 15, 14},           // blank not in the continued line's indent
      {"x = a. _\r\n  b. _\r\n  c", 21, 4},    // two continuations
      {"a. _\r\n  b", 9, 0},                   // the expression starts the text
  };
  for (const auto& c : cases) {
    // The fast function and the reference must both give the table's answer, so a wrong table
    // entry would show up in both.
    EXPECT_EQ(Get_Next_BlankPos_Left(c.s, c.pos), c.blank) << c.s << " @" << c.pos;
    EXPECT_EQ(ref::BlankLeft(c.s, c.pos), c.blank) << "reference: " << c.s << " @" << c.pos;
  }
  EXPECT_EQ(Get_Next_NotBlankPos_Left("ab   ", 5), 2);
  EXPECT_EQ(Get_Next_NotBlankPos_Left("ab   ", 2), 2);
  EXPECT_EQ(Get_Next_NotBlankPos_Left("   ", 3), 0);
}

TEST(Helpers, PathsAndQuotedContent) {
  struct Case {
    const char* path;
    int mode;
    const char* part;
  } cases[] = {
      {"C:\\p\\m.bas", 1, "C:\\p\\"},
      {"C:\\p\\m.bas", 2, "m.bas"},
      {"/home/u/p/m.bas", 1, "/home/u/p/"},
      {"/home/u/p/m.bas", 2, "m.bas"},
      {"C:\\p/sub\\m.bas", 1, "C:\\p/sub\\"},  // the last of either separator
      {"C:\\p\\sub/m.bas", 2, "m.bas"},
      {"m.bas", 1, ""},
      {"m.bas", 2, "m.bas"},
      {"", 1, ""},
      {"", 2, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DirOrFileName(c.path, c.mode), c.part) << c.path << " " << c.mode;

  EXPECT_EQ(GetStringContent("Caption = \"Hello\" \"x\""), "Hello");
  EXPECT_EQ(GetStringContent("Caption = \"Hello"), "");
  EXPECT_EQ(GetStringContent("a = \"\""), "");
  EXPECT_EQ(GetStringContent("no quotes"), "");
}

// The fast walks and the parity table answer exactly as the step-by-step
// searches do, on texts full of literals, brackets and repeated patterns.
TEST(Helpers, FastWalksMatchStepByStepSearch) {
  // A fixed seed makes every failing text reproducible from the assertion message.
  std::mt19937 rng(12345);
  const std::vector<std::string> pieces = {"\"", "(", ")", "a", " ", ": ", "::", "'", "aa"};
  const std::vector<std::string> finds = {"(", ")", ": ", "::", "a", "aa", "\"", "'"};
  for (int round = 0; round < 300; ++round) {
    std::string s = RandomText(rng, pieces, 1 + round % 25);
    // QuoteParity is built once per text and must answer every query just as the free functions
    // do.
    QuoteParity qp(s);
    long len = static_cast<long>(s.size());
    // Positions from -1 to two past the end check that out-of-range positions get the same answers
    // as the reference.
    for (long pos = -1; pos <= len + 2; ++pos) {
      ASSERT_EQ(PositionInString(s, pos), ref::InString(s, pos)) << s << " @" << pos;
      ASSERT_EQ(qp.InString(pos), ref::InString(s, pos)) << s << " @" << pos;
      ASSERT_EQ(PositionInKlammer(s, pos), ref::InKlammer(s, pos)) << s << " @" << pos;
      ASSERT_EQ(qp.InKlammer(pos), ref::InKlammer(s, pos)) << s << " @" << pos;
      for (const auto& f : finds) {
        long r = ref::Rechts(s, f, pos);
        ASSERT_EQ(Get_StringPos_RechtsVonPos(s, f, pos), r) << s << " " << f << " @" << pos;
        ASSERT_EQ(qp.RechtsVonPos(f, pos), r) << s << " " << f << " @" << pos;
        long l = ref::Links(s, f, pos);
        ASSERT_EQ(Get_StringPos_LinksVonPos(s, f, pos), l) << s << " " << f << " @" << pos;
        ASSERT_EQ(qp.LinksVonPos(f, pos), l) << s << " " << f << " @" << pos;
        // Upper bounds equal to pos, a few past it, and the full length, so counts of zero, a few
        // and all are compared.
        for (long to : {pos, pos + 3, len}) {
          long n = ref::Anz(s, f, pos, to);
          ASSERT_EQ(Get_AnzStr_InString(s, f, pos, to), n) << s << " " << f << " " << pos << ".." << to;
          ASSERT_EQ(qp.AnzStr(f, pos, to), n) << s << " " << f << " " << pos << ".." << to;
        }
      }
      // The bracket search is compared only for positions inside the text.
      if (pos >= 1 && pos <= len) {
        long s1, e1, s2, e2;
        std::string want = ref::KlammerInhalt(s, pos, s1, e1);
        ASSERT_EQ(Get_KlammerInhalt(s, pos, s2, e2), want) << s << " @" << pos;
        ASSERT_EQ(s2, s1) << s << " @" << pos;
        ASSERT_EQ(e2, e1) << s << " @" << pos;
      }
    }
  }
}

TEST(Helpers, BlankLeftMatchesStepByStepSearch) {
  std::mt19937 rng(777);
  // Pieces mix blanks, operators and continuations with and without a blank before "_", to reach
  // every branch of the continuation walk.
  const std::vector<std::string> pieces = {" ", "  ", "a", ".", "(", ")", "&", "+", " _\r\n", "_\r\n", "\r\n"};
  for (int round = 0; round < 2000; ++round) {
    std::string s = RandomText(rng, pieces, 1 + round % 20);
    for (long pos = -1; pos <= static_cast<long>(s.size()) + 1; ++pos)
      ASSERT_EQ(Get_Next_BlankPos_Left(s, pos), ref::BlankLeft(s, pos)) << "[" << s << "] @" << pos;
  }
}

// A whole-line walk over a long line: each search walks the text once, so
// this stays fast where recounting the quotes per occurrence would not.
TEST(Helpers, LongLineWalksOnce) {
  std::string s;
  // Every third piece holds one ": " inside a literal and one outside; the others hold one, so
  // 40000 are counted in all.
  for (int i = 0; i < 40000; ++i) s += (i % 3 == 0) ? "\"a: b\": " : "x: ";
  long len = static_cast<long>(s.size());
  long count = Get_AnzStr_InString(s, ": ", 0, len);
  QuoteParity qp(s);
  EXPECT_EQ(count, qp.AnzStr(": ", 0, len));
  long walked = 0;
  // Chaining RechtsVonPos from each hit visits every counted occurrence exactly once.
  for (long p = qp.RechtsVonPos(": ", 0); p > 0; p = qp.RechtsVonPos(": ", p)) ++walked;
  EXPECT_EQ(walked, count);
  EXPECT_EQ(count, 40000);  // the ": " inside each literal is not counted
  // The last piece, for i = 39999, is a literal piece that ends in ": ", so the last match starts
  // at len - 1.
  EXPECT_EQ(Get_StringPos_LinksVonPos(s, ": ", len + 1), len - 1);
}

// Odd but ordinary inputs, such as unbalanced brackets, bare continuations or a lone apostrophe,
// must produce no error reports through the recording fake.
TEST(Helpers, NothingIsReportedOnOrdinaryInput) {
  RecordingOutside rec;
  long a, b;
  Get_KlammerInhalt("((", 2, a, b);
  Get_Next_BlankPos_Left("_\r\n_\r\n", 6);
  GetWortNrAusString("'", 1);
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
