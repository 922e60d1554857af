/*
 * Keeps the tutorial step and the count of free random outfits as stored integers; writing the
 * count also fires FreshRandInfo for its listeners.
 */
#include "dressup/item_ownership.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "state/storage.h"

namespace rr {

int Storage::DressUpStep() { return GetInt(ItemOwnership::kDressUpStepKey, 0); }
void Storage::SetDressUpStep(int v) { SetInt(ItemOwnership::kDressUpStepKey, v); }

int Storage::RandFree() { return GetInt("Rand_Free", Global::rand_max_count); }
void Storage::SetRandFree(int v) {
  SetInt("Rand_Free", v);
  EventHub::FreshRandInfo.Invoke();
}

}  // namespace rr
