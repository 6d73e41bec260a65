// The declarations section of a module: variables, constants, types,
// enumerations, Declare statements and events.
#include "core/clsModul.h"

void clsModul::Analyse_BereichVar() {}
