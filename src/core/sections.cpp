// Section starts of a module: where the declarations section and the
// procedure section begin, as token numbers and text positions.
#include <string_view>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/helpers.h"

namespace {

// The text of token t (lower case); "" for token 0 or outside the array.
std::string_view Word(const clsModul& m, long t) {
  if (t < 1 || static_cast<std::size_t>(t) >= m.Tokens.size()) return {};
  const TokenRecord& r = m.Tokens[static_cast<std::size_t>(t)];
  if (r.Start < 1 || r.Length <= 0 || static_cast<std::size_t>(r.Start - 1) >= m.ModulText.size()) return {};
  return std::string_view(m.ModulText).substr(static_cast<std::size_t>(r.Start - 1), static_cast<std::size_t>(r.Length));
}

// The text from a word of the module's text on, to the end of the text.
std::string_view TextFrom(const clsModul& m, std::string_view word) {
  return std::string_view(m.ModulText).substr(static_cast<std::size_t>(word.data() - m.ModulText.data()));
}

bool FirstInStatement(const clsModul& m, long t) {
  return m.Tokens[static_cast<std::size_t>(t - 1)].StatementNr != m.Tokens[static_cast<std::size_t>(t)].StatementNr;
}

bool IsAccessWord(std::string_view w) { return w == "public" || w == "global" || w == "private"; }

// Words that may stand before Sub, Function or Property in a header.
bool IsHeaderWord(std::string_view w) { return IsAccessWord(w) || w == "friend" || w == "static"; }

}  // namespace

void clsModul::Analyse_GetBeginnProcBereich() {
  Trap("clsModul: Analyse_GetBeginnProcBereich", [&] {
    const long last = static_cast<long>(Tokens.size()) - 1;
    long brackets = 0, begins = 0;
    bool inType = false, inEnum = false;
    for (long t = 1; t <= last; ++t) {
      const std::string_view w = Word(*this, t);
      const bool first = FirstInStatement(*this, t);
      const std::string_view prev = Word(*this, t - 1);
      if (w == "(") {
        ++brackets;
      } else if (w == ")") {
        --brackets;
      } else if (w == "begin") {
        if (first) ++begins;
      } else if (w == "end") {
        // An End standing alone closes a Begin block; End Sub and the like
        // do not count.
        if (first && (t == last || Tokens[static_cast<std::size_t>(t + 1)].StatementNr !=
                                       Tokens[static_cast<std::size_t>(t)].StatementNr))
          --begins;
      } else if (w == "enum") {
        if (begins < 1 && !inType && brackets == 0) {
          if (first) inEnum = true;
          else if (prev == "end") inEnum = false;
          else if (IsAccessWord(prev)) inEnum = true;
        }
      } else if (w == "type") {
        if (begins < 1 && brackets == 0) {
          if (first) inType = true;
          else if (prev == "end") inType = false;
          else if (IsAccessWord(prev)) inType = true;
        }
      } else if (w == "sub" || w == "function" || w == "property") {
        if (begins < 1 && !inType && !inEnum && brackets == 0) {
          long start = 0;
          if (first) {
            start = t;
          } else if (prev == "declare" || prev == "end" || prev == "exit") {
            // not a header
          } else if (IsAccessWord(prev)) {
            start = t - 1;
          } else if (prev == "friend" || prev == "static") {
            // Friend and Static headers start at their earliest word
            // (Private Static Sub, Public Static Function, Friend Property),
            // which must open the statement.
            long u = t - 1;
            while (u > 1 && !FirstInStatement(*this, u) && IsHeaderWord(Word(*this, u - 1))) --u;
            if (FirstInStatement(*this, u)) start = u;
          }
          if (start > 0) {
            TokNrBeginnProcBereich = start;
            BeginnProcBereich = Tokens[static_cast<std::size_t>(start)].Start;
            return;
          }
        }
      }
    }
    TokNrBeginnProcBereich = last;
    BeginnProcBereich = static_cast<long>(ModulText.size());
  });
}

void clsModul::Analyse_GetBeginnVarBereich() {
  Trap("clsModul: Analyse_GetBeginnVarBereich", [&] {
    TokNrBeginnVarBereich = 0;
    BeginnVarBereich = 0;
    const long procStart = TokNrBeginnProcBereich;
    const bool header = ModulTyp == "form" || ModulTyp == "usercontrol" || ModulTyp == "class";
    long begins = 0;
    for (long t = 1; t <= procStart - 1; ++t) {
      const std::string_view w = Word(*this, t);
      if (w == "attribute" && IsAttributeDirective(TextFrom(*this, w))) {
        // A stray Attribute statement: the section starts after it.
        const long stmt = Tokens[static_cast<std::size_t>(t)].StatementNr;
        long u = t;
        while (u < procStart && Tokens[static_cast<std::size_t>(u)].StatementNr == stmt) ++u;
        TokNrBeginnVarBereich = u;
        BeginnVarBereich = Tokens[static_cast<std::size_t>(u)].Start;
        t = u;
        continue;
      }
      if (!header) continue;
      if (w == "begin") {
        ++begins;
      } else if (w == "end") {
        --begins;
        if (begins == 0) {
          TokNrBeginnVarBereich = t + 1;
          BeginnVarBereich = Tokens[static_cast<std::size_t>(t + 1)].Start;
        }
      }
    }
    if (TokNrBeginnVarBereich < 1) {
      TokNrBeginnVarBereich = 1;
      if (Tokens.size() > 1) BeginnVarBereich = Tokens[1].Start;
    }
    if (BeginnVarBereich == 0) BeginnVarBereich = 1;
  });
}
