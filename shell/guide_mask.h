#pragma once
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/tween.h"

namespace rr {

// The tutorial's dark layer with a rectangular hole. Its node is a full-screen raycast target
// everywhere but the hole, so touches reach the screen beneath only through the hole. The dark
// layer is four pieces ("top", "bottom", "left", "right") laid around the hole.
class GuideMask : public Behaviour, public RaycastFilter {
  RR_COMPONENT(GuideMask)
 public:
  // Shows the mask and brings the hole from the whole screen onto the target's rectangle in
  // `delay` seconds (unscaled), then runs `cb`.
  void Play(Node* target, float delay, std::function<void()> cb);
  void Close();

  // The hole in reference-screen pixels (origin top-left, y down).
  const Rect& Hole() const { return hole_; }
  bool IsRaycastLocationValid(Vec2 screen) const override { return !hole_.Contains(screen); }

  // A node's rectangle on the reference screen, as drawn; nothing when it is not shown.
  static std::optional<Rect> ScreenRectOf(Node* node);
  // The screen rectangle in the local space of `space` (y up, as node rects are).
  static std::optional<Rect> LocalRectOf(Node* space, const Rect& screen);

 private:
  void SetHole(const Rect& r);
  void Layout();
  Rect hole_;
  TweenRef move_;
};

}  // namespace rr
