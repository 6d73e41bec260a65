// The lexical pre-pass of a module: the character-level and token-level
// readers in the order in which each relies on the ones before it.
#include "core/clsModul.h"
#include "core/errors.h"

void clsModul::Modul_Aufbau_Lesen() {
  const char* const trace = "clsModul: Modul_Aufbau_Lesen";
  // 1. and 2. The text length and a clean flag array over 0..length. The
  //    section starts are not known yet, so the tokenizer covers the whole
  //    text, a form's header included.
  Trap(trace, [&] {
    ModulTextLen = static_cast<long>(ModulText.size());
    CharFlag.assign(static_cast<std::size_t>(ModulTextLen) + 1, CharFlags{});
    BeginnVarBereich = 0;
    BeginnProcBereich = 0;
    TokNrBeginnVarBereich = 0;
    TokNrBeginnProcBereich = 0;
  });
  // 3. to 5. Comments, strings, then what is not compiled.
  Comments_Initialisieren();
  Strings_Initialisieren();
  CondCompile_Initialisieren();
  // 6. Tokens.
  Analyse_Parsen();
  // 7. and 8. The procedure section first: the declarations scan stops
  //    where it begins.
  Analyse_GetBeginnProcBereich();
  Analyse_GetBeginnVarBereich();
  // 9. Only a text with a line end after its first character has lines to
  //    count (and a form header to read controls from, which the control
  //    reader does right after this pass).
  bool hasLines = false;
  Trap(trace, [&] { hasLines = Get_VBZeilenEnde(2) >= 2; });
  if (hasLines) Modul_Zeilen_Lesen();
}
