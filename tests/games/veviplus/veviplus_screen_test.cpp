#include "VeviPlusFixture.h"

TEST_F(VeviPlusTest, OpensAsTheTableScreen) { EXPECT_NE(view, nullptr); }
