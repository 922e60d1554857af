#pragma once
#include <string>

#include "data/item_id_list.h"

namespace rr {

// Inventory items: the reward and price ids used throughout the game. The game pays and
// spends Cash and Diamond; the rest are ids the item table describes.
enum class ItemID : int {
#define RR_ITEM_ID_MEMBER(name, id) name = id,
  RR_ITEM_IDS(RR_ITEM_ID_MEMBER)
#undef RR_ITEM_ID_MEMBER
};
inline constexpr int kItemIDCount = item_id_list::kCount;

// The member's name ("Cash", "Diamond"), as log lines and preference keys spell it; an id
// outside the enumeration gives its decimal value.
std::string ItemIDName(ItemID id);

}  // namespace rr
