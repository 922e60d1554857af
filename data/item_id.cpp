/*
 * Indexes the name list by id, as ids run from 0 without gaps.
 */
#include "data/item_id.h"

#include <string>

namespace rr {

std::string ItemIDName(ItemID id) {
  int i = static_cast<int>(id);
  if (i >= 0 && i < kItemIDCount) return item_id_list::kNames[i];
  return std::to_string(i);
}

}  // namespace rr
