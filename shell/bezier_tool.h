#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tween.h"

namespace rr {

class Node;

// Quadratic curves for flying effects.
class BezierTool {
 public:
  static constexpr float _pointCount = 5;
  static Vec3 Bezier2(Vec3 start, Vec3 control, Vec3 end, float t);
  // The points at t = 1/n ... n/n (n = _pointCount); the start itself is left out.
  static std::vector<Vec3> Bezier2Path(Vec3 start, Vec3 control, Vec3 end);
  // Puts `tf` on `startTF` and flies it through the curve's points to `endTF` in `dt` seconds.
  static TweenRef DoAnim(Node* tf, Node* startTF, Node* controlTF, Node* endTF, float dt,
                         std::function<void()> startCb = nullptr, std::function<void()> cb = nullptr);
};

}  // namespace rr
