#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace rr {

// The engine's random source. Range(int, int) excludes the upper bound, Range(float, float)
// includes both. Tests may script the next values.
class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]

  // Scripted values are returned first, in order, by the next calls (ints are clamped into
  // the asked range; floats likewise).
  static void ScriptInts(std::initializer_list<int> values);
  static void ScriptFloats(std::initializer_list<float> values);
  static void ClearScript();

 private:
  static std::mt19937_64& Engine();
  static std::deque<int>& IntScript();
  static std::deque<float>& FloatScript();
};

}  // namespace rr
