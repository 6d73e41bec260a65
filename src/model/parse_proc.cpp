// The procedure section of a module: procedures, their arguments, return
// variables and locals.
#include "core/clsModul.h"

void clsModul::Analyse_BereichProc() {}
