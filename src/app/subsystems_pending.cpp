// Do-nothing definitions of the views that are not built yet (see
// subsystems.h). Each view takes its own definitions out of this file when
// it comes in. (None are pending now.)
#include "app/subsystems.h"
