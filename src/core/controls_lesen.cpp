// The controls of a form's or user control's header block.
#include "core/clsModul.h"

void clsModul::Controls_Lesen() {}
