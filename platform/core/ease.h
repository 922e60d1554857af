#pragma once
#include <cstdint>

namespace rr {

// Easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; back and elastic
// curves overshoot in between).
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve a tween gets when none is chosen.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1.
float EaseAt(Ease ease, float t);

}  // namespace rr
