#pragma once
#include <string>

namespace rr {

// Inventory items: the reward and price ids used throughout the game. The game pays and
// spends Cash and Diamond; the rest are ids the item table describes.
enum class ItemID : int {
  SonyTV = 0,
  Macbook = 1,
  LV_Bag = 2,
  SamsungPhone = 3,
  iPad = 4,
  DysonHairDryer = 5,
  Switch = 6,
  PhilipsCoffeeMachine = 7,
  GucciPerfume = 8,
  ChanelLipstick = 9,
  Cash = 10,
  Gold = 11,
  AmazonCard = 12,
  BoxKey = 13,
  RedGem = 14,
  YellowGem = 15,
  BlueGem = 16,
  Star = 17,
  GateTicket = 18,
  Diamond = 19,
  NoAD = 20,
  VipHeadIcon = 21,
  VipTheme = 22,
};
inline constexpr int kItemIDCount = 23;

// The member's name ("Cash", "Diamond"), as log lines and preference keys spell it; an id
// outside the enumeration gives its decimal value.
std::string ItemIDName(ItemID id);

}  // namespace rr
