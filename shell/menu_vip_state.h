#pragma once
#include <string>

namespace rr {

// What the menu shows from the VIP record, read as stored (nothing is saved by looking).
struct MenuVipState {
  bool hasRecord = false;
  bool normalRunning = false;  // normal VIP with an end still ahead
  bool isSuper = false;
  bool redDot = false;  // a reward to claim, or enough videos for an activation
  // The border sprite index into MenuTopView::SprVipList, or -1 to leave the sprite as it is.
  int borderSprite = -1;
  static MenuVipState Read();
};

}  // namespace rr
