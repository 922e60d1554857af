/*
 * Draws a growing line through reported positions: Restart empties it and sets the first point,
 * and each later call adds one more.
 */
#include "map/flight_path.h"

#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace rr {

void FlightPath::Awake() {
  if (!lineRenderer) lineRenderer = node()->GetComponent<LineRenderer>();
}

void FlightPath::ByPosRenderTheLine(Vec3 newPos) {
  if (!lineRenderer) lineRenderer = node()->GetComponent<LineRenderer>();
  if (!lineRenderer) return;
  lineRenderer->color = kLineColor;
  lineRenderer->width = kLineWidth;
  // posCount is also the next free index: at 3, the line grows to 4 points and the new one goes to
  // index 3.
  lineRenderer->SetPositionCount(size_t(posCount) + 1);
  lineRenderer->SetPosition(size_t(posCount), newPos);
  posCount += 1;
}

void FlightPath::Restart(Vec3 from) {
  if (!lineRenderer) lineRenderer = node()->GetComponent<LineRenderer>();
  if (lineRenderer) lineRenderer->SetPositionCount(0);
  posCount = 0;
  ByPosRenderTheLine(from);
}

RR_REGISTER_COMPONENT(FlightPath);

}  // namespace rr
