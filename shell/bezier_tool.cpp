/*
 * Flies a node along a quadratic curve by sampling the curve once and handing the points to a
 * linear path tween. DoAnim reads the three positions up front, so moving those nodes later does
 * not bend a flight in progress.
 */
#include "shell/bezier_tool.h"

#include "platform/core/node.h"

namespace rr {

Vec3 BezierTool::Bezier2(Vec3 start, Vec3 control, Vec3 end, float t) {
  float u = 1 - t;
  // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

std::vector<Vec3> BezierTool::Bezier2Path(Vec3 start, Vec3 control, Vec3 end) {
  int n = static_cast<int>(_pointCount);
  std::vector<Vec3> path;
  if (n <= 0) return path;
  path.reserve(n);
  for (int i = 1; i <= n; ++i) path.push_back(Bezier2(start, control, end, float(i) / float(n)));
  return path;
}

TweenRef BezierTool::DoAnim(Node* tf, Node* startTF, Node* controlTF, Node* endTF, float dt,
                            std::function<void()> startCb, std::function<void()> cb) {
  // With a node missing, the result is an empty tween and neither callback runs.
  if (!tf || !startTF || !controlTF || !endTF) return {};
  Vec3 start = startTF->WorldPosition();
  tf->SetWorldPosition(start);
  TweenRef t = DOPath(tf, Bezier2Path(start, controlTF->WorldPosition(), endTF->WorldPosition()), dt, PathType::Linear)
                   .SetEase(Ease::InCubic);
  if (startCb) t.OnStart(std::move(startCb));
  if (cb) t.OnComplete(std::move(cb));
  return t;
}

}  // namespace rr
