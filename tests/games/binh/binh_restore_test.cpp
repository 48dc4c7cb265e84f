#include "BinhFixture.h"
