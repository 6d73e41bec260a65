// The tokenizer: cuts a module's lower-case text into token records grouped
// into numbered statements, skipping comments and code that is not
// compiled, and completes the comment and string flags as it goes.
//
// One left-to-right scan with one character of look-ahead, two of
// look-behind and a few state flags. The rules are deliberately those the
// parsers and the call analysis were written against, including the places
// where a full lexer would cut differently (the token after a blank colon,
// a decimal point that starts a number). As VB6 reads code, a tab is a
// blank, an operator or separator ends the name before it and the name
// after it starts afresh (a*b, a<b, a\b, a^b, Print a;b, "a" &b), and a
// bracketed name runs to its closing bracket, blanks included ([Look Flat]).
#include <algorithm>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/stopwatch.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kQuote = '"';
// Capacity of the tokenizer's work array that stays for the next module
// (12 bytes each: about 6 MB).
constexpr std::size_t kKeptWorkTokens = 1 << 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters after which a name or number starts a token of its own: the
// operators, the separators and the blank.
bool EndsToken(char c) {
  switch (c) {
    case '-': case '+': case '*': case '/': case '\\': case '^': case '=': case '<': case '>':
    case '(': case ')': case ',': case ';': case '#': case ' ':
      return true;
    default:
      return false;
  }
}
// Characters that continue a name or number (the text is lower case).
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_'; }
// An "&" right before a letter other than the h and o of a number (&HFF,
// &O17) is the concatenation, and the name after it starts afresh
// ("a" &Name, "a"&Name).
bool AmpersandBeforeName(char p1, char c) { return p1 == '&' && c >= 'a' && c <= 'z' && c != 'h' && c != 'o'; }
// A position the tokenizer passes over (step 1 below).
bool Skipped(CharFlags f) { return f.IsComment || f.NotCompile; }

// The pending token: only its emptiness, whether it is "rem" and whether it
// has one character are ever asked, so its first three characters and its
// length are all that is kept (no allocation per character or token).
struct PendingText {
  long len = 0;
  char head[3] = {0, 0, 0};

  bool Empty() const { return len == 0; }
  bool IsRem() const { return len == 3 && head[0] == 'r' && head[1] == 'e' && head[2] == 'm'; }
  void Clear() { len = 0; }
  void Set(char c) {
    head[0] = c;
    len = 1;
  }
  void Append(char c) {
    if (len < 3) head[len] = c;
    ++len;
  }
};

}  // namespace

void clsModul::Analyse_Parsen() {
  Timer_Start(gTimerTypAusName);
  // The tokens are collected in a work array that every module reuses, and
  // the module keeps an exact copy: no array is sized for the worst case,
  // and no fresh memory is touched for the growing one.
  static thread_local std::vector<TokenRecord> work;
  work.assign(1, TokenRecord{});
  Trap("clsModul: Analyse_Parsen", [&] {
    const std::string& text = ModulText;
    const long len = static_cast<long>(text.size());
    if (CharFlag.size() < static_cast<std::size_t>(len) + 1) CharFlag.resize(static_cast<std::size_t>(len) + 1);
    work.reserve(static_cast<std::size_t>(len / 4) + 1);

    const char* t = text.data() - 1;  // t[i] is the character at position i
    CharFlags* flag = CharFlag.data();

    char c = '\0', p1 = '\0', p2 = '\0';
    PendingText tok;
    long tokStart = 1;
    long stmtNr = 1;
    long stmtTokCnt = 0;
    bool inComment = false, inString = false, stmtEnd = false, skipSep = false, active = true;
    bool inBracket = false;  // inside a bracketed name

    auto emit = [&](long i) {
      work.push_back(TokenRecord{static_cast<std::int32_t>(tokStart), static_cast<std::int32_t>(i - tokStart),
                                   static_cast<std::int32_t>(stmtNr)});
      ++stmtTokCnt;
    };

    for (long i = std::max<long>(1, BeginnVarBereich); i <= len; ++i) {
      // 1. Comments and code that is not compiled are passed over; the last
      //    examined character is handed on as p1 and p2.
      if (flag[i].IsComment || flag[i].NotCompile) {
        p2 = p1;
        p1 = c;
        continue;
      }
      // 2. A tab counts as a blank.
      c = t[i] == '\t' ? ' ' : t[i];
      // 3. Statement end: a CR that is no line continuation, or ": ".
      if (c == kCR) {
        if (!(p1 == '_' && p2 == ' ')) stmtEnd = skipSep = true;
      } else if (c == ':' && !inComment && !inString && i < len && t[i + 1] == ' ') {
        stmtEnd = skipSep = true;
      }
      // 4. Classification.
      if (active) {
        const bool quoted = inComment || inString;
        // A bracketed name is one token from its "[" to its "]", whatever
        // stands between them on the line.
        const bool bracket = !quoted && !stmtEnd && c != kLF && (inBracket || c == '[');
        if (!bracket) inBracket = false;
        if (bracket) {
          if (!inBracket) {
            if (!tok.Empty()) emit(i);
            tok.Set(c);
            tokStart = i;
            inBracket = true;
          } else {
            tok.Append(c);
            if (c == ']') inBracket = false;
          }
        } else switch (c) {
          case '$': case '%': case '!': case '#': case '@': case '&':
            if (quoted) {
              tok.Append(c);
            } else {
              if (p1 == ' ' || p1 == kLF) tok.Set(c);
              else emit(i);  // the pending text stays
              tokStart = i;
            }
            break;
          case ':':
            emit(i);  // also when nothing is pending
            if (skipSep) {
              tokStart = i + 2;
              tok.Clear();
            } else {
              tokStart = i;
              tok.Set(':');
            }
            break;
          case '\'':
            if (quoted) {
              tok.Append(c);
            } else {
              tokStart = i;
              inComment = true;
              tok.Set(c);
            }
            break;
          case kQuote:
            if (inComment) {
              tok.Append(c);
            } else if (inString) {  // closing quote
              flag[i].IsString = true;
              flag[i].NotCompile = true;
              inString = false;
              tok.Append(c);
            } else {  // opening quote
              if (p1 == kQuote) flag[i - 1].IsString = true;
              else if (p1 != ' ') emit(i);
              inString = true;
              tok.Set(c);
              tokStart = i;
            }
            break;
          case ' ':
            if (quoted) {
              tok.Append(c);
            } else if (p1 != ' ' && !tok.Empty()) {
              if (tok.IsRem()) {
                inComment = true;
                for (long k = std::max<long>(0, i - 3); k <= i; ++k) flag[k].IsComment = true;
              } else {
                emit(i);
                tok.Clear();
              }
            }
            break;
          case '(': case ')': case ',': case '.':
            if (quoted) {
              tok.Append(c);
            } else if (c == '.' && i < len && IsDigit(t[i + 1])) {
              tok.Append(c);  // a decimal point stays inside its number
            } else {
              if (!tok.Empty()) emit(i);
              tok.Set(c);
              tokStart = i;
            }
            break;
          case '+': case '-': case '*': case '/': case '=': case '\\': case '^': case ';':
            if (quoted) {
              tok.Append(c);
            } else if (c == '=' && (p1 == ':' || p1 == '<' || p1 == '>')) {
              tok.Append(c);  // ":=", "<=", ">="
            } else {
              if (!tok.Empty()) emit(i);
              tok.Set(c);
              tokStart = i;
            }
            break;
          default:
            // Letters, digits, "_", "<", ">", CR, LF and the rest. Inside a
            // comment or string only a statement end counts.
            if (quoted && !stmtEnd) break;
            {
              bool doEmit = stmtEnd;
              if (!stmtEnd && !quoted && ((c != '_' && c != kCR && c != kLF) || (c == '_' && p1 != ' '))) {
                if (c == '<' || c == '>') {
                  doEmit = !(c == '>' && p1 == '<');  // "<>" stays one token
                } else if (EndsToken(p1) || (p1 == '.' && !IsDigit(c)) || AmpersandBeforeName(p1, c)) {
                  doEmit = true;
                }
              }
              if (!tok.Empty() && doEmit) {
                emit(i);
                tok.Clear();
              }
              if (c == kLF || c == kCR) tok.Clear();
              else if (!stmtEnd) tok.Append(c);
              if (tok.len == 1) tokStart = i;
            }
            break;
        }
      }
      // 5.
      if (inComment) flag[i].IsComment = true;
      if (inString) flag[i].IsString = true;
      // 6. After a statement end, classification waits for an LF or a blank.
      if (skipSep) {
        active = c == kLF || c == ' ';
        if (active) skipSep = false;
      }
      // 7.
      if (stmtEnd) {
        if (stmtTokCnt > 0) {
          ++stmtNr;
          stmtTokCnt = 0;
        }
        inComment = inString = active = stmtEnd = false;
      }
      // 8.
      p2 = p1;
      p1 = c;
      // 9. What follows a letter, digit or "_" of the pending token up to
      //    the next other character, or a blank up to the next non-blank,
      //    changes nothing but the pending token's length (and what the
      //    look-behind holds): it is passed over in one go. Only code in
      //    the plain state qualifies, and only characters no flag skips.
      if (active && !inComment && !inString && !stmtEnd && !skipSep && i < len) {
        long j = i + 1;
        if (IsWordChar(c) && !tok.Empty()) {
          while (j <= len && IsWordChar(t[j]) && !Skipped(flag[j])) tok.Append(t[j++]);
        } else if (c == ' ') {
          while (j <= len && (t[j] == ' ' || t[j] == '\t') && !Skipped(flag[j])) ++j;
        }
        if (j > i + 1) {
          i = j - 1;
          c = t[i] == '\t' ? ' ' : t[i];
          p2 = t[i - 1] == '\t' ? ' ' : t[i - 1];
          p1 = c;
        }
      }
    }
  });
  Tokens.assign(work.begin(), work.end());
  // A very large module's work array is not kept for the next one.
  if (work.capacity() > kKeptWorkTokens) std::vector<TokenRecord>().swap(work);
  Timer_Stop(gTimerTypAusName);
}
