#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/data_enums.h"
#include "shell/view_base.h"

namespace rr {

// The member name of a slot ("Top"), or its number for a value outside the enumeration.
std::string GoodsTypeName(GoodsType slot);

// Slot -> value pairs in the order each slot was first set. Setting a slot again keeps its
// place; nothing is ever removed. The character view applies an outfit in this order.
template <class V>
class SlotDictionary {
 public:
  using Pair = std::pair<GoodsType, V>;

  void Set(GoodsType slot, V value) {
    if (Pair* p = FindPair(slot)) {
      p->second = value;
    } else {
      pairs_.emplace_back(slot, value);
    }
  }
  // The value of `slot`; a slot the dictionary does not hold reads as V{} (0 / false).
  V Get(GoodsType slot) const {
    const Pair* p = FindPair(slot);
    return p ? p->second : V{};
  }
  bool Contains(GoodsType slot) const { return FindPair(slot) != nullptr; }
  size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }
  std::vector<GoodsType> Keys() const {
    std::vector<GoodsType> keys;
    keys.reserve(pairs_.size());
    for (const Pair& p : pairs_) keys.push_back(p.first);
    return keys;
  }
  bool operator==(const SlotDictionary&) const = default;

 private:
  Pair* FindPair(GoodsType slot) {
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [slot](const Pair& p) { return p.first == slot; });
    return it == pairs_.end() ? nullptr : &*it;
  }
  const Pair* FindPair(GoodsType slot) const { return const_cast<SlotDictionary*>(this)->FindPair(slot); }

  std::vector<Pair> pairs_;
};

using SlotItems = SlotDictionary<int>;
using SlotMasks = SlotDictionary<bool>;

// Authored slot entry of a default outfit.
struct RoleBodyDressUpData {
  GoodsType type = GoodsType::BackGround;
  int dressid = 0;
};

// Authored mask entry; `ismask` is kept for the asset's sake, every listed mask starts off.
struct RoleBodyMaskData {
  GoodsType type = GoodsType::BackGround;
  bool ismask = false;
};

// What one model wears: an item id per slot (0 or less = bare), the mask switches, the display
// scale and the mode the model is shown in. Records are shared by reference (the character view
// changes the very record its screen handed it); CloneRoleBodyData makes an independent copy.
class RoleBodyData {
 public:
  int RoleID = 0;
  std::string RoleName;
  std::vector<RoleBodyDressUpData> defaultdressList;
  std::vector<RoleBodyMaskData> defaultmaskList;
  float scale = 1;
  PrimpType primpType = PrimpType::DressUp;

  // The working slot items, made from `defaultdressList` on first read; callers change it in
  // place.
  SlotItems& dicBodyID();
  // Sets every pair of `pairs` in their order; pairs not named keep their values and places.
  // A record without a dictionary yet starts from an empty one (the authored list is skipped).
  void SetDicBodyID(const SlotItems& pairs);

  // The mask switches, made from `defaultmaskList` on first read with every slot off.
  SlotMasks& dicMaskSwitch();
  void SetDicMaskSwitch(const SlotMasks& pairs);

  // The asset form: fields in declaration order, dictionaries (when made) as "keys"/"values"
  // lists in dictionary order. Reading ignores unknown members; a field of the wrong type is
  // an error (nothing, with the reason in `error`).
  nlohmann::ordered_json ToJson() const;
  static std::optional<RoleBodyData> FromJson(const nlohmann::ordered_json& j, std::string* error = nullptr);

 private:
  std::optional<SlotItems> _dicBodyID;
  std::optional<SlotMasks> _dicMaskSwitch;
};

using RoleBodyDataPtr = std::shared_ptr<RoleBodyData>;

// Hands an outfit to a character view when it is opened.
struct RoleBodyViewData : ViewData {
  RoleBodyDataPtr roleBodyData;
  RoleBodyViewData() = default;
  explicit RoleBodyViewData(RoleBodyDataPtr data) : roleBodyData(std::move(data)) {}
};

// A new record with `data`'s id, name, scale, mode and exactly its dictionary pairs in its
// order; the authored lists are not copied and nothing mutable is shared.
RoleBodyDataPtr CloneRoleBody(RoleBodyData& data);

}  // namespace rr
