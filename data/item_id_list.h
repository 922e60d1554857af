// The inventory items, one line each: name and id (the item table's _itemId). The game's ItemID
// and its names are made from this list; it includes nothing, so tools can too.
#pragma once

#define RR_ITEM_IDS(X)       \
  X(SonyTV, 0)               \
  X(Macbook, 1)              \
  X(LV_Bag, 2)               \
  X(SamsungPhone, 3)         \
  X(iPad, 4)                 \
  X(DysonHairDryer, 5)       \
  X(Switch, 6)               \
  X(PhilipsCoffeeMachine, 7) \
  X(GucciPerfume, 8)         \
  X(ChanelLipstick, 9)       \
  X(Cash, 10)                \
  X(Gold, 11)                \
  X(AmazonCard, 12)          \
  X(BoxKey, 13)              \
  X(RedGem, 14)              \
  X(YellowGem, 15)           \
  X(BlueGem, 16)             \
  X(Star, 17)                \
  X(GateTicket, 18)          \
  X(Diamond, 19)             \
  X(NoAD, 20)                \
  X(VipHeadIcon, 21)         \
  X(VipTheme, 22)

namespace rr::item_id_list {

#define RR_ITEM_ID_NAME(name, id) #name,
#define RR_ITEM_ID_NUMBER(name, id) id,
inline constexpr const char* kNames[] = {RR_ITEM_IDS(RR_ITEM_ID_NAME)};
inline constexpr int kIds[] = {RR_ITEM_IDS(RR_ITEM_ID_NUMBER)};
#undef RR_ITEM_ID_NAME
#undef RR_ITEM_ID_NUMBER
inline constexpr int kCount = int(sizeof(kIds) / sizeof(kIds[0]));

constexpr bool NumberedInOrderFromZero() {
  for (int i = 0; i < kCount; ++i)
    if (kIds[i] != i) return false;
  return true;
}
// Names are found by id (kNames[id]).
static_assert(NumberedInOrderFromZero(), "item ids are 0, 1, 2, ... in the order listed");

}  // namespace rr::item_id_list
