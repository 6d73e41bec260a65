#pragma once
// Bounds-safe reading of a module's token array for the declaration and
// procedure parsers. Every accessor answers a neutral value for a token
// number outside 1..Last() (and for a record whose stretch leaves the text),
// so a statement cut short at the end of a module never reads past the
// token array or the text.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"

namespace parsetok {

// An identifier without the brackets it may be written in: [slLast] and
// slLast are one name.
inline std::string_view Bare(std::string_view w) {
  return w.size() >= 2 && w.front() == '[' && w.back() == ']' ? w.substr(1, w.size() - 2) : w;
}

class TokenView {
 public:
  explicit TokenView(const clsModul& m) : m_(m) {}

  // Number of the module's last token (0 when it has none).
  long Last() const { return m_.Tokens.empty() ? 0 : static_cast<long>(m_.Tokens.size()) - 1; }
  bool Valid(long t) const { return t >= 1 && t <= Last(); }

  // The word (lower case) of token t; "" outside the array.
  std::string_view Word(long t) const { return Slice(m_.ModulText, t); }
  // The written form of token t (text as read); "" outside the array.
  std::string Written(long t) const { return std::string(Slice(m_.ModulTextOrg, t)); }
  // The name that token t declares, as written: [Name] declares Name.
  std::string Name(long t) const { return std::string(Bare(Slice(m_.ModulTextOrg, t))); }
  // Start of token t; 0 outside the array.
  long Start(long t) const { return Valid(t) ? Rec(t).Start : 0; }
  // The position just after token t; 0 outside the array.
  long End(long t) const { return Valid(t) ? Rec(t).Start + Rec(t).Length : 0; }
  // Statement number of token t; -1 outside 1..Last() (no statement), so
  // that "same statement" never holds across the ends of the array.
  long Stmt(long t) const { return Valid(t) ? Rec(t).StatementNr : -1; }
  bool SameStmt(long t, long stmt) const { return Valid(t) && Rec(t).StatementNr == stmt; }

  // The number of the last token of the statement that holds token t (t
  // itself when t is outside the array).
  long StmtLast(long t) const {
    if (!Valid(t)) return t;
    const long s = Stmt(t);
    while (SameStmt(t + 1, s)) ++t;
    return t;
  }

 private:
  const TokenRecord& Rec(long t) const { return m_.Tokens[static_cast<std::size_t>(t)]; }
  std::string_view Slice(const std::string& text, long t) const {
    if (!Valid(t)) return {};
    const TokenRecord& r = Rec(t);
    if (r.Start < 1 || r.Length <= 0) return {};
    const std::size_t from = static_cast<std::size_t>(r.Start - 1);
    if (from >= text.size()) return {};
    return std::string_view(text).substr(from, static_cast<std::size_t>(r.Length));
  }

  const clsModul& m_;
};

// The type a type-suffix character stands for; "" for any other word.
inline const char* SuffixType(std::string_view w) {
  if (w.size() != 1) return "";
  switch (w[0]) {
    case '$': return "string";
    case '%': return "integer";
    case '!': return "single";
    case '#': return "double";
    case '@': return "currency";
    case '&': return "long";
    default: return "";
  }
}
inline bool IsSuffix(std::string_view w) { return *SuffixType(w) != '\0'; }

}  // namespace parsetok
