/*
 * Checks that Random keeps ints below the upper bound and floats within both, repeats itself for
 * the same seed and hands out scripted values first.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

using namespace rr;

TEST(RandomSource, IntRangeExcludesUpperFloatRangeIncludesBoth) {
  Random::Seed(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    float f = Random::Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomSource, SeedRepeatsAndScriptComesFirst) {
  Random::Seed(42);
  int a = Random::Range(0, 1000000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  Random::ScriptInts({2, 99});
  Random::ScriptFloats({0.25f});
  EXPECT_EQ(Random::Range(0, 10), 2);
  EXPECT_EQ(Random::Range(0, 10), 9);  // clamped into the range
  EXPECT_FLOAT_EQ(Random::Range(0.f, 1.f), 0.25f);
  // The script is shared by the whole process, so values left in it would reach later tests.
  Random::ClearScript();
}
