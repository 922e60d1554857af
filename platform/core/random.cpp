/*
 * Draws random numbers from one process-wide engine with a fixed starting seed, so a run that
 * never calls Seed repeats its sequence. Scripted values wait in one queue per number type; they
 * are used before the engine and do not advance it.
 */
#include "platform/core/random.h"

#include <algorithm>

namespace rr {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 e(20261223);
  return e;
}
std::deque<int>& Random::IntScript() {
  static std::deque<int> q;
  return q;
}
std::deque<float>& Random::FloatScript() {
  static std::deque<float> q;
  return q;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
  // An empty range returns before the queue is read, so it uses up no scripted value; the float
  // overload pops first.
  if (hi <= lo) return lo;
  if (!IntScript().empty()) {
    int v = IntScript().front();
    IntScript().pop_front();
    return std::clamp(v, lo, hi - 1);
  }
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

float Random::Range(float lo, float hi) {
  if (!FloatScript().empty()) {
    float v = FloatScript().front();
    FloatScript().pop_front();
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
  }
  if (hi <= lo) return lo;
  // Inclusive of both ends: draw on a fine integer grid.
  constexpr uint32_t kSteps = 1u << 24;
  // A float holds every integer up to 2^24 exactly, so the cast loses nothing; drawing kSteps
  // itself gives the fraction 1.
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return lo + (hi - lo) * (static_cast<float>(d(Engine())) / kSteps);
}

float Random::Value() { return Range(0.f, 1.f); }

void Random::ScriptInts(std::initializer_list<int> v) { IntScript().insert(IntScript().end(), v); }
void Random::ScriptFloats(std::initializer_list<float> v) { FloatScript().insert(FloatScript().end(), v); }
void Random::ClearScript() {
  IntScript().clear();
  FloatScript().clear();
}

}  // namespace rr
