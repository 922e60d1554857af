/*
 * Maps tween progress to eased progress. EaseAt settles both ends itself, then picks a curve: most
 * come from tweeny through Run, while the elastic ones are computed here.
 */
#include "platform/core/ease.h"

#include <tweeny/easing.h>

#include <cmath>

namespace rr {

namespace {

constexpr float kPi = 3.14159265358979f;

template <class Curve>
float Run(Curve curve, float t) {
  // Float endpoints make the library interpolate from 0 to 1 in floating point, so the result is
  // the eased fraction itself.
  return curve.run(t, 0.f, 1.f);
}

// Penner's elastic curves (amplitude 1, period 0.3, 0.45 for in-out). tweeny's versions snap
// to the end value from t = 0.999, which shows as a jump on long tweens.
float ElasticIn(float t) {
  // A quarter-period shift puts the sine at -1 when u is 0, so the curve reaches exactly 1 at t =
  // 1.
  constexpr float p = 0.3f, s = p / 4;
  float u = t - 1;
  return -std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}
float ElasticOut(float t) {
  constexpr float p = 0.3f, s = p / 4;
  // At t = 0 the sine is -1 and the sum is 0. At t = 1 the decaying term still leaves about
  // 0.0005, which the end check in EaseAt hides.
  return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
float ElasticInOut(float t) {
  constexpr float p = 0.3f * 1.5f, s = p / 4;
  float u = t * 2 - 1;
  // The halves meet at t = 0.5, where u is 0 and both formulas give 0.5.
  if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
  return 0.5f * std::pow(2.f, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}

}  // namespace

float EaseAt(Ease ease, float t) {
  using E = tweeny::easing;
  // Every comparison with NaN is false, so the negated test catches it where t <= 0 would let it
  // through.
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::InQuad:
      return Run(E::quadraticIn, t);
    case Ease::OutQuad:
      return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::InCubic:
      return Run(E::cubicIn, t);
    case Ease::OutCubic:
      return Run(E::cubicOut, t);
    case Ease::InOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::InQuart:
      return Run(E::quarticIn, t);
    case Ease::OutQuart:
      return Run(E::quarticOut, t);
    case Ease::InOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::InExpo:
      return Run(E::exponentialIn, t);
    case Ease::OutExpo:
      return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::InBack:
      return Run(E::backIn, t);
    case Ease::OutBack:
      return Run(E::backOut, t);
    case Ease::InOutBack:
      return Run(E::backInOut, t);
    case Ease::InElastic:
      return ElasticIn(t);
    case Ease::OutElastic:
      return ElasticOut(t);
    case Ease::InOutElastic:
      return ElasticInOut(t);
    case Ease::InBounce:
      return Run(E::bounceIn, t);
    case Ease::OutBounce:
      return Run(E::bounceOut, t);
    case Ease::InOutBounce:
      return Run(E::bounceInOut, t);
  }
  // Reached only by a value outside the listed enumerators, which then behaves as Linear.
  return t;
}

}  // namespace rr
