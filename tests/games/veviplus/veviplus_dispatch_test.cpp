#include "VeviPlusFixture.h"
