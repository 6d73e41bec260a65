// Character flags of a module: which positions are comment, which lie in
// string literals. Conditional compilation and the tokenizer add their own
// marks later; these passes only ever set flags.
#include <string.h>

#include <algorithm>
#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/walk_steps.h"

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
// The candidates of one scan come in rising order: the scan keeps the line
// it is on and the quotes counted on it so far, so each line's bounds are
// searched once and each of its characters counted once, however many
// candidates the line holds.
void clsModul::MarkCommentFrom(long p, CommentScan& scan) {
  // Already inside a marked comment: that comment runs to the same line end.
  if (CharFlag[static_cast<std::size_t>(p)].IsComment) return;
  if (Get_VBZeile_Bounds(p, scan.line)) {
    scan.counted = scan.line.start;
    scan.quotes = 0;
  }
  const long start = scan.line.start;
  const long length = scan.line.Length(ModulText.size());
  // The quotes of the line before p.
  const long upto = start + std::clamp<long>(p - start, 0, length);
  if (upto > scan.counted) {
    const auto from = ModulText.begin() + (scan.counted - 1), to = ModulText.begin() + (upto - 1);
    scan.quotes += static_cast<long>(std::count(from, to, '"'));
    walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(upto - scan.counted));
    scan.counted = upto;
  }
  if (scan.quotes % 2 != 0) return;
  long last = std::min<long>(start + length - 1, static_cast<long>(CharFlag.size()) - 1);
  if (last >= p) walksteps::Add(walksteps::kLines, static_cast<std::uint64_t>(last - p + 1));
  for (long i = p; i <= last; ++i) CharFlag[static_cast<std::size_t>(i)].IsComment = true;
}

void clsModul::Comments_Initialisieren() {
  Trap("clsModul: Comments_Initialisieren", [&] {
    EnsureFlagSpan(CharFlag, ModulText);
    const std::string& t = ModulText;
    // 1. Apostrophes.
    CommentScan apostrophes;
    for (std::size_t at = t.find('\''); at != std::string::npos; at = t.find('\'', at + 1))
      MarkCommentFrom(static_cast<long>(at) + 1, apostrophes);
    // 2. Rem at the start of a line.
    CommentScan lineRems;
    for (std::size_t at = FindText(t, "\r\nrem ", 0); at != std::string::npos; at = FindText(t, "\r\nrem ", at + 1))
      MarkCommentFrom(static_cast<long>(at) + 3, lineRems);
    // 3. Rem after a blank.
    CommentScan blankRems;
    for (std::size_t at = FindText(t, " rem ", 0); at != std::string::npos; at = FindText(t, " rem ", at + 1))
      MarkCommentFrom(static_cast<long>(at) + 2, blankRems);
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
