// Must not compile with the include paths of the rules library: the rules
// never reach the engine.
#include "engine/scene/Node.h"
#include "table/rules/HandRules.h"

int probe() { return 0; }
