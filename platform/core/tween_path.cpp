#include "platform/core/tween_path.h"

#include <algorithm>

#include "platform/core/tween.h"

namespace rr {

TweenPath::TweenPath(Vec3 start, const std::vector<Vec3>& points, PathType type)
    : cubic_(type == PathType::CubicBezier) {
  points_.push_back(start);
  size_t usable = cubic_ ? points.size() / 3 * 3 : points.size();
  points_.insert(points_.end(), points.begin(), points.begin() + usable);
  cumulative_.push_back(0);
  if (!cubic_) {
    for (size_t i = 1; i < points_.size(); ++i)
      cumulative_.push_back(cumulative_.back() + Distance(points_[i - 1], points_[i]));
    return;
  }
  size_t segments = (points_.size() - 1) / 3;
  for (size_t seg = 0; seg < segments; ++seg)
    for (int k = 0; k < kSamplesPerSegment; ++k)
      cumulative_.push_back(cumulative_.back() +
                            ArcLength(seg, float(k) / kSamplesPerSegment, float(k + 1) / kSamplesPerSegment));
}

Vec3 TweenPath::Derivative(size_t segment, float t) const {
  const Vec3* p = &points_[segment * 3];
  float u = 1 - t;
  return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}

// Three-point Gauss quadrature of the speed: exact enough for a tenth of a segment.
float TweenPath::ArcLength(size_t segment, float t0, float t1) const {
  constexpr float kNode = 0.7745966692f;
  float half = (t1 - t0) / 2, mid = (t0 + t1) / 2;
  return half *
         (5.f / 9 * Derivative(segment, mid - half * kNode).Length() + 8.f / 9 * Derivative(segment, mid).Length() +
          5.f / 9 * Derivative(segment, mid + half * kNode).Length());
}

Vec3 TweenPath::Cubic(size_t segment, float t) const {
  const Vec3* p = &points_[segment * 3];
  float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

Vec3 TweenPath::At(float fraction) const {
  if (cumulative_.size() < 2) return points_.front();
  if (!(fraction > 0)) return points_.front();
  if (fraction >= 1) return points_.back();
  float total = cumulative_.back();
  if (total <= 0) return points_.back();
  float s = fraction * total;
  // The first recorded length above s ends the piece that holds s.
  size_t hi = size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin());
  hi = std::clamp<size_t>(hi, 1, cumulative_.size() - 1);
  size_t lo = hi - 1;
  float piece = cumulative_[hi] - cumulative_[lo];
  float within = piece > 0 ? (s - cumulative_[lo]) / piece : 0;
  if (!cubic_) return Lerp(points_[lo], points_[hi], within);
  // The parameter does not run at an even pace along the curve: find the one at the wanted
  // length from the sample before it (Newton's method on the arc length).
  size_t segment = lo / kSamplesPerSegment;
  float t0 = float(lo % kSamplesPerSegment) / kSamplesPerSegment;
  float t1 = t0 + 1.f / kSamplesPerSegment;
  float wanted = s - cumulative_[lo];
  float t = Lerp(t0, t1, within);
  for (int i = 0; i < 2; ++i) {
    float speed = Derivative(segment, t).Length();
    if (speed < 1e-6f) break;
    t = std::clamp(t - (ArcLength(segment, t0, t) - wanted) / speed, t0, t1);
  }
  return Cubic(segment, t);
}

}  // namespace rr
