// Word searches over a module's lower-case text.
#include <algorithm>

#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/outside.h"

namespace {

// The character at a 1-based position; LF before the text, NUL after it.
char At(const std::string& t, long pos) {
  if (pos < 1) return '\n';
  if (static_cast<std::size_t>(pos) > t.size()) return '\0';
  return t[static_cast<std::size_t>(pos - 1)];
}

// A separator on both sides. A word that ends the text has nothing after
// it and is no whole word.
bool IsWholeWord(const std::string& t, long p, long n) {
  if (static_cast<std::size_t>(p + n) > t.size()) return false;
  return IstSonderZeichen(At(t, p - 1)) && IstSonderZeichen(At(t, p + n));
}

// The next occurrence starting at from or later (1-based); 0 when none.
long Next(std::string_view t, std::string_view word, long from) {
  if (from < 1) from = 1;
  std::size_t at = t.find(word, static_cast<std::size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// The last occurrence starting at or before from (1-based); 0 when none.
long Prev(const std::string& t, const std::string& word, long from) {
  if (from < 1) return 0;
  std::size_t at = t.rfind(word, static_cast<std::size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// The first occurrence of word after start (1-based) that accept(pos, len)
// takes; 0 when none or when word is empty.
template <typename Accept>
long FirstAccepted(const std::string& t, const std::string& word, long start, Accept accept) {
  if (word.empty()) return 0;
  const long n = static_cast<long>(word.size());
  long sp = start;
  for (;;) {
    if (sp >= static_cast<long>(t.size())) return 0;
    long p = Next(t, word, sp + 1);
    if (p == 0) return 0;
    if (accept(p, n)) return p;
    sp = p;
  }
}

}  // namespace

long clsModul::Suche_GanzesWort_Im_Text(long start, const std::string& word) const {
  long found = 0;
  Trap("clsModul: Suche_GanzesWort_Im_Text", [&] {
    found = FirstAccepted(ModulText, word, start, [&](long p, long n) {
      return IsWholeWord(ModulText, p, n);
    });
  });
  return found;
}

long clsModul::Suche_GanzesWort_Im_Code(long start, const std::string& word) const {
  long found = 0;
  Trap("clsModul: Suche_GanzesWort_Im_Code", [&] {
    found = FirstAccepted(ModulText, word, start, [&](long p, long n) {
      return !PosNotCode(p) && At(ModulText, p - 1) != '!' && IsWholeWord(ModulText, p, n);
    });
  });
  return found;
}

long clsModul::Suche_CallWort_Im_Code(long start, const std::string& word, long& wordLen, long last) const {
  outside::YieldThrottled();
  long found = 0;
  Trap("clsModul: Suche_CallWort_Im_Code", [&] {
    if (start == 0) return;
    if (start < 0) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    wordLen = static_cast<long>(word.size());
    if (word.empty()) return;
    const std::string& t = ModulText;
    // With a last position, the scan reads no further than a word starting
    // there could reach.
    std::string_view scan(t);
    if (last > 0) scan = scan.substr(0, std::min<std::size_t>(t.size(), static_cast<std::size_t>(last - 1) + word.size()));
    for (long p = Next(scan, word, start); p > 0; p = Next(scan, word, p + wordLen)) {
      if (PosNotCode(p)) continue;
      char before = At(t, p - 1);
      bool beforeOk = p == 1 || IstSonderZeichenAusserAusrufUndGleich(before) ||
                      (before == '=' && p >= 3 && At(t, p - 2) == ':');
      if (!beforeOk) continue;
      if (!IstSonderZeichen(At(t, p + wordLen))) continue;
      found = p;
      return;
    }
  });
  return found;
}

long clsModul::Suche_CallWort_Im_Code_Rev(long start, const std::string& word) const {
  long found = 0;
  Trap("clsModul: Suche_CallWort_Im_Code_Rev", [&] {
    if (word.empty() || start < 1) return;
    const std::string& t = ModulText;
    const long n = static_cast<long>(word.size());
    long limit = std::min<long>(start, static_cast<long>(t.size()));
    long p = Prev(t, word, limit - n + 1);  // lying wholly at or before start
    while (p > 0) {
      char before = At(t, p - 1);
      if (!PosNotCode(p) && IstSonderZeichen(before) && before != '!' && IstSonderZeichen(At(t, p + n))) {
        found = p;
        return;
      }
      // The last occurrence that ends at or before p and starts before p.
      p = Prev(t, word, std::min(p - n + 1, p - 1));
    }
  });
  return found;
}

long clsModul::Suche_CallWort(const std::string& word, long start, std::string& expression,
                              std::unique_ptr<clsStatement>& statement, long& withPos,
                              std::string& withObject, long last) {
  long result = 0;
  Trap("clsModul: Suche_CallWort", [&] {
    long wordLen = 0;
    long p = Suche_CallWort_Im_Code(start, word, wordLen, last);
    if (p == 0) return;
    result = p;
    statement = std::make_unique<clsStatement>();
    statement->MyModule = this;
    statement->Initialisieren(p);
    expression = statement->Get_Prop_With_Parents(statement->PosInSplit() + wordLen - 1);
    if (!expression.empty() && expression[0] == '.') {
      withObject = Get_WithObject(p, withPos);
      expression = withObject + expression;
    }
  });
  return result;
}
