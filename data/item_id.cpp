#include "data/item_id.h"

#include <array>
#include <string>
#include <string_view>

namespace rr {

std::string ItemIDName(ItemID id) {
  static constexpr std::array<std::string_view, kItemIDCount> kNames = {
      "SonyTV",       "Macbook",        "LV_Bag",     "SamsungPhone",
      "iPad",         "DysonHairDryer", "Switch",     "PhilipsCoffeeMachine",
      "GucciPerfume", "ChanelLipstick", "Cash",       "Gold",
      "AmazonCard",   "BoxKey",         "RedGem",     "YellowGem",
      "BlueGem",      "Star",           "GateTicket", "Diamond",
      "NoAD",         "VipHeadIcon",    "VipTheme"};
  int i = static_cast<int>(id);
  if (i >= 0 && i < kItemIDCount) return std::string(kNames[i]);
  return std::to_string(i);
}

}  // namespace rr
