// Compiles with the include paths of the rules library alone.
#include "table/rules/HandRules.h"
#include "table/rules/MeldRules.h"
#include "table/rules/SeatMapping.h"

int probe() { return SeatMapping::kInvalid; }
