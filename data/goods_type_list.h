// The wardrobe slots, one line each: name and number (the tables' GoodsTy). The game's GoodsType
// and the generators' slot lists are made from this list; it includes nothing, so tools can too.
#pragma once

#define RR_GOODS_TYPES(X) \
  X(BackGround, 1)        \
  X(Light, 2)             \
  X(Body, 3)              \
  X(Top, 4)               \
  X(Pants, 5)             \
  X(Skirts, 6)            \
  X(Dress, 7)             \
  X(Socks, 8)             \
  X(Gloves, 9)            \
  X(Shoes, 10)            \
  X(Hair, 11)             \
  X(Glasses, 12)          \
  X(Necklace, 13)         \
  X(Earrings, 14)         \
  X(Bracelet, 15)         \
  X(Bag, 16)              \
  X(Prop, 17)             \
  X(Hat, 18)              \
  X(Belt, 19)             \
  X(Wing, 20)             \
  X(ForeGround, 21)       \
  X(Underwear, 22)        \
  X(Oversleeve, 23)       \
  X(Blusher, 24)          \
  X(Eyes, 25)             \
  X(Eyeshadow, 26)        \
  X(Eyeliner, 27)         \
  X(Eyebrow, 28)          \
  X(Eyelash, 29)          \
  X(Lipstick, 30)         \
  X(Sticker, 31)

namespace rr::goods_type_list {

#define RR_GOODS_TYPE_NAME(name, number) #name,
#define RR_GOODS_TYPE_NUMBER(name, number) number,
inline constexpr const char* kNames[] = {RR_GOODS_TYPES(RR_GOODS_TYPE_NAME)};
inline constexpr int kNumbers[] = {RR_GOODS_TYPES(RR_GOODS_TYPE_NUMBER)};
#undef RR_GOODS_TYPE_NAME
#undef RR_GOODS_TYPE_NUMBER
inline constexpr int kCount = int(sizeof(kNumbers) / sizeof(kNumbers[0]));

constexpr bool NumberedInOrderFromOne() {
  for (int i = 0; i < kCount; ++i)
    if (kNumbers[i] != i + 1) return false;
  return true;
}
// Names are found by number (kNames[slot - 1]), and the tables number slots from 1.
static_assert(NumberedInOrderFromOne(), "wardrobe slots are numbered 1, 2, 3, ... in the order listed");

}  // namespace rr::goods_type_list
