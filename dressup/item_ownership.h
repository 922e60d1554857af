#pragma once
#include <string>

namespace rr {

struct DressData;

// Preference keys of item ownership (the Storage accessors in state/storage.h read them).
struct ItemOwnership {
  static constexpr const char* kDressItemKey = "dress_item_";
  static constexpr const char* kShopListTrialKey = "shoplist_try_item_";
  // The dress-up screen's tutorial step; below 1 every item counts as owned.
  static constexpr const char* kDressUpStepKey = "dress_up_step";
  static constexpr int kTrialHours = 12;

  static std::string DressItemKey(int id) { return kDressItemKey + std::to_string(id); }
  static std::string TrialKey(int shoplistid) { return kShopListTrialKey + std::to_string(shoplistid); }

  // Storage::GetIsItemUnlock for a row already in hand.
  static bool IsOwned(const DressData& item);
};

}  // namespace rr
