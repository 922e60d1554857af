#pragma once
#include <vector>

#include "platform/core/math.h"

namespace rr {

enum class PathType;

// A path from a start point, walked by the fraction of its length. A cubic segment's length
// is the sum of 10 sampled pieces; a point at a given length is found inside its piece.
class TweenPath {
 public:
  static constexpr int kSamplesPerSegment = 10;
  // Cubic: points are (control 1, control 2, end) per segment; an incomplete triple at the
  // end is left out.
  TweenPath(Vec3 start, const std::vector<Vec3>& points, PathType type);
  Vec3 At(float fraction) const;
  float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

 private:
  Vec3 Cubic(size_t segment, float t) const;
  Vec3 Derivative(size_t segment, float t) const;
  float ArcLength(size_t segment, float t0, float t1) const;
  bool cubic_;
  std::vector<Vec3> points_;       // start first
  std::vector<float> cumulative_;  // length up to each point (linear) or sample (cubic)
};

}  // namespace rr
