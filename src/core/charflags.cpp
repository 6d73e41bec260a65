// Character flags of a module: which positions are comment, which lie in
// string literals. Conditional compilation and the tokenizer add their own
// marks later; these passes only ever set flags.
#include <string.h>

#include <algorithm>
#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"

namespace {

void EnsureFlagSpan(std::vector<CharFlags>& flags, const std::string& text) {
  if (flags.size() < text.size() + 1) flags.resize(text.size() + 1);
}

// The first occurrence of what in t at or after from, as string::find
// answers it, through the C library's substring search (a pattern that
// begins with a blank would stop string::find at every blank).
std::size_t FindText(const std::string& t, std::string_view what, std::size_t from) {
  if (from > t.size()) return std::string::npos;
  const void* hit = memmem(t.data() + from, t.size() - from, what.data(), what.size());
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - t.data()) : std::string::npos;
}

}  // namespace

// A comment may start at p: it does unless p lies in a string literal of
// its logical line (an odd number of quotes before it on the line). A
// comment runs to the end of its logical line, through continuation lines.
void clsModul::MarkCommentFrom(long p) {
  // Already inside a marked comment: that comment runs to the same line end.
  if (CharFlag[static_cast<std::size_t>(p)].IsComment) return;
  long start = 0, length = 0;
  std::string line;
  Get_VBZeile_Nach_Pos(p, start, length, line);
  long before = p - start;  // characters of the line before p
  long quotes = static_cast<long>(std::count(line.begin(), line.begin() + std::clamp<long>(before, 0, length), '"'));
  if (quotes % 2 != 0) return;
  long last = std::min<long>(start + length - 1, static_cast<long>(CharFlag.size()) - 1);
  for (long i = p; i <= last; ++i) CharFlag[static_cast<std::size_t>(i)].IsComment = true;
}

void clsModul::Comments_Initialisieren() {
  Trap("clsModul: Comments_Initialisieren", [&] {
    EnsureFlagSpan(CharFlag, ModulText);
    const std::string& t = ModulText;
    // 1. Apostrophes.
    for (std::size_t at = t.find('\''); at != std::string::npos; at = t.find('\'', at + 1))
      MarkCommentFrom(static_cast<long>(at) + 1);
    // 2. Rem at the start of a line.
    for (std::size_t at = FindText(t, "\r\nrem ", 0); at != std::string::npos; at = FindText(t, "\r\nrem ", at + 1))
      MarkCommentFrom(static_cast<long>(at) + 3);
    // 3. Rem after a blank.
    for (std::size_t at = FindText(t, " rem ", 0); at != std::string::npos; at = FindText(t, " rem ", at + 1))
      MarkCommentFrom(static_cast<long>(at) + 2);
  });
}

void clsModul::Strings_Initialisieren() {
  Trap("clsModul: Strings_Initialisieren", [&] {
    EnsureFlagSpan(CharFlag, ModulText);
    const std::string& t = ModulText;
    std::size_t at = t.find('"');
    while (at != std::string::npos) {
      if (CharFlag[at + 1].IsComment) {
        at = t.find('"', at + 1);
        continue;
      }
      std::size_t close = t.find('"', at + 1);
      if (close == std::string::npos) break;  // unterminated: nothing marked
      for (std::size_t i = at; i <= close; ++i) CharFlag[i + 1].IsString = true;
      at = t.find('"', close + 1);
    }
  });
}
