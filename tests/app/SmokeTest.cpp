/*
 * Checks the version string the build defines, using nothing but googletest.
 */
#include <gtest/gtest.h>

TEST(Build, CompilesAndLinks) { EXPECT_STREQ(LEXILOOP_VERSION, "0.1.0"); }
