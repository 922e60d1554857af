#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rr {

class ScrollRect;

// Lines a wardrobe row up on its entries once the finger has let go: when the row's glide
// has slowed down, it eases to the nearest place where an entry line starts at the row's
// edge (or to either end of the row). Only a player's drag starts it, so rows placed by code
// stay where they are put.
class RowSnap : public Behaviour {
  RR_COMPONENT(RowSnap)
 public:
  // Below this speed (reference pixels a second) a released row settles on a line.
  static constexpr float kSettleSpeed = 400;
  static constexpr float kSettleSeconds = 0.2f;

  // The row's entries sit `pitch` apart along its scroll axis; the content has just been put
  // at its start (offset 0).
  void Arrange(ScrollRect* row, float pitch, bool horizontal);
  void Update() override;

  // How far the content is scrolled from its start, along the axis, and how far it can go.
  float Offset() const;
  float Range() const;
  // The rest place nearest to `offset`: a whole number of lines, or either end.
  float RestNear(float offset) const;
  bool Settling() const { return settling_; }

 private:
  void SetOffset(float offset);

  Handle<ScrollRect> row_;
  float pitch_ = 0;
  bool horizontal_ = false;
  Vec3 home_;
  bool released_ = false;  // a drag has ended and the row has not rested since
  bool settling_ = false;
  float from_ = 0, to_ = 0, t_ = 0;
};

}  // namespace rr
