#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rr {

class LineRenderer;

// The plane's trail: every position the plane reports becomes the next point of the line.
class FlightPath : public Behaviour {
  RR_COMPONENT(FlightPath)
 public:
  // RGB 111, 67, 30.
  static constexpr Color kLineColor{0.43529412f, 0.2627451f, 0.11764706f, 1};
  // In map units: the original 0.005 was in the units of a scaled-down map canvas; this is
  // the thickness it had on a phone's screen.
  static constexpr float kLineWidth = 10.f;

  LineRenderer* lineRenderer = nullptr;
  int posCount = 0;

  void Awake() override;
  void ByPosRenderTheLine(Vec3 newPos);
  // Starts over with one point.
  void Restart(Vec3 from);
};

}  // namespace rr
