#pragma once
#include "data/goods_type_list.h"

namespace rr {

// The wardrobe slot of an item and the key of every outfit.
enum class GoodsType : int {
#define RR_GOODS_TYPE_MEMBER(name, number) name = number,
  RR_GOODS_TYPES(RR_GOODS_TYPE_MEMBER)
#undef RR_GOODS_TYPE_MEMBER
};
inline constexpr int kGoodsTypeCount = goods_type_list::kCount;

enum class PrimpType : int { DressUp = 0, MakeUp = 1, Album = 2 };

// How an item is obtained (its SellType).
enum class UnlockType : int { Def = 0, Free = 1, Gold = 2, AD = 3, Activity = 4, Diamond = 5 };

enum class ItemTag : int {
  Normal = 0,
  Pants_L_N = 1,
  Pants_L_W = 2,
  WideHair = 3,
  Shoes_L = 4,
  Shoes_Special = 5,
  SmallHat = 6
};

enum class DressSettingStute : int { Hide = -1, Skin = 0, Show = 1 };

enum class ItemType : int { piece = 0, resource = 1, stone = 2, other = 3 };

// What a wardrobe buy or unlock offer reports to its caller.
enum class GetWay : int { 广告 = 0, 购买 = 1, 钻石 = 2, 关闭 = 3 };

enum class ProductGetWay : int { 广告 = 1, VIP = 2 };

enum class EveryTaskRewardType : int { 普通 = 0, 总计 = 1 };

enum class VipType : int { NormalVIP = 0, SuperVIP = 1 };

enum class RewardMode : int { Once = 0, EveryDay = 1, Durative = 2 };

}  // namespace rr
