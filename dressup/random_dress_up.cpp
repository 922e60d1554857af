/*
 * Fills an outfit record with random item ids and then has the character view redraw itself. The
 * three outfit methods share one frame, Apply, which hands them the record and redraws once after
 * the last slot is written. Two of them draw from the item table, limited to owned items unless
 * isany is set, and first toss a silhouette so that the garments go together. The rival's draws
 * from the battle theme's shop lists and may borrow one slot from the player. Adding, dropping or
 * moving a draw changes the results that follow it.
 */
#include "dressup/random_dress_up.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/theme/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "dressup/item_ownership.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "shell/global.h"
#include "state/storage.h"

namespace rr {
namespace {

// The upper bound of Range is exclusive, so this draws 0 or 1.
bool Coin() { return Random::Range(0, 2) == 1; }

// An item id for a slot, or 0 (bare) when nothing can be drawn: a random outfit never puts on
// an item the player does not own.
int RandomId(GoodsType slot, bool isany) {
  const DressData* item = RandomDressUp::GetRandomDressByType(slot, isany);
  return item ? item->ID : 0;
}

// Separates or dress, and trousers or skirt, as both random outfits choose them.
struct Silhouette {
  bool dress = false;
  bool trousers = false;

  // Both coins are tossed even when a dress makes the second one pointless, so the number of draws
  // here is always two.
  static Silhouette Draw() {
    Silhouette s;
    s.dress = Coin();
    s.trousers = Coin();
    return s;
  }
  // The value of one of the four garment slots.
  int Value(GoodsType slot, bool isany) const {
    bool worn = false;
    switch (slot) {
      case GoodsType::Top:
        worn = !dress;
        break;
      case GoodsType::Pants:
        worn = !dress && trousers;
        break;
      case GoodsType::Skirts:
        worn = !dress && !trousers;
        break;
      case GoodsType::Dress:
        worn = dress;
        break;
      default:
        break;
    }
    return worn ? RandomId(slot, isany) : 0;
  }
  // A look the theme cannot dress is turned into one it can: a dress when the theme has no
  // dress slot becomes separates, trousers without a trousers slot become a skirt (and back),
  // so a random outfit is never left without clothes the theme offers.
  void FitTo(const std::vector<GoodsType>& slots) {
    // Example: in a theme with Top and Skirts only, a drawn dress with trousers becomes separates
    // with a skirt. A theme with Dress alone turns separates into a dress. The paired tests cannot
    // undo each other, because the first of each pair needs the slots whose absence the second
    // needs.
    auto has = [&](GoodsType g) { return std::find(slots.begin(), slots.end(), g) != slots.end(); };
    bool separates = has(GoodsType::Top) || has(GoodsType::Pants) || has(GoodsType::Skirts);
    if (dress && !has(GoodsType::Dress) && separates) dress = false;
    if (!dress && !separates && has(GoodsType::Dress)) dress = true;
    if (trousers && !has(GoodsType::Pants) && has(GoodsType::Skirts)) trousers = false;
    if (!trousers && !has(GoodsType::Skirts) && has(GoodsType::Pants)) trousers = true;
  }
  static bool IsGarment(GoodsType slot) {
    return slot == GoodsType::Top || slot == GoodsType::Pants || slot == GoodsType::Skirts || slot == GoodsType::Dress;
  }
};

// The common frame: make-up effects off, choices written, one redraw, effects on again.
template <class Choose>
void Apply(const RandomDressTarget& target, Choose&& choose) {
  if (!target.data) {
    Log::Error("random outfit: no outfit to dress");
    return;
  }
  if (target.isShowMakeUpEffect) *target.isShowMakeUpEffect = false;
  // An early return inside choose ends only the choosing; the redraw and the switch below still
  // run.
  choose(target.data->dicBodyID());
  if (target.freshDress) target.freshDress();
  if (target.isShowMakeUpEffect) *target.isShowMakeUpEffect = true;
}

}  // namespace

const DressData* RandomDressUp::GetRandomDressByType(GoodsType gty, bool isany) {
  std::vector<const DressData*> candidates;
  if (auto* table = GameDataTool::Instance().DressConfig()) candidates = table->GetDataListByType(gty);
  // The filter works on a local vector, so the table's own list stays whole. A missing table
  // leaves it empty and ends in the same error as a slot without items.
  if (!isany) std::erase_if(candidates, [](const DressData* item) { return !ItemOwnership::IsOwned(*item); });
  if (candidates.empty()) {
    Log::Error(GoodsTypeName(gty));
    return nullptr;
  }
  return candidates[Random::Range(0, int(candidates.size()))];
}

const DressData* RandomDressUp::GetRandomDressOnTheme(GoodsType gty) {
  if (!Global::CTD) {
    Log::Error("rival outfit: no battle theme");
    return nullptr;
  }
  std::vector<const ShopListData*> lists = Global::CTD->GetCache(gty);
  if (lists.empty()) {
    Log::Error("rival outfit: the battle theme has no open shop list for " + GoodsTypeName(gty));
    return nullptr;
  }
  // A list is drawn before an item, so an item's chance depends on the length of its list: with
  // lists of 2 and 10 items, one in the first comes up 1 time in 4, one in the second 1 time in
  // 20. Ownership is not asked.
  const ShopListData* list = lists[Random::Range(0, int(lists.size()))];
  if (list->ListDressID.empty()) {
    Log::Error("rival outfit: shop list " + std::to_string(list->ID) + " has no items");
    return nullptr;
  }
  int id = list->ListDressID[Random::Range(0, int(list->ListDressID.size()))];
  const DressData* item = GameDataTool::GetDressData(id);
  if (!item)
    Log::Error("rival outfit: shop list " + std::to_string(list->ID) + " names unknown item " + std::to_string(id));
  return item;
}

void RandomDressUp::OnRandomDressUp(const RandomDressTarget& target, bool isany) {
  Apply(target, [&](SlotItems& outfit) {
    Silhouette look = Silhouette::Draw();
    if (!Global::CTD) {
      Log::Error("random outfit: no battle theme");
      return;
    }
    // Done before the loop because the garment slots depend on one another, and Value must see the
    // final look for all of them.
    look.FitTo(Global::CTD->GetTypeList());
    for (GoodsType slot : Global::CTD->GetTypeList()) {
      if (slot == GoodsType::BackGround || slot == GoodsType::Body) continue;
      if (Silhouette::IsGarment(slot)) {
        outfit.Set(slot, look.Value(slot, isany));
      } else if (slot == GoodsType::Shoes || slot == GoodsType::Hair) {
        outfit.Set(slot, RandomId(slot, isany));
      } else {
        // The coin comes first, and a lost toss leaves the slot bare without an item draw.
        outfit.Set(slot, Coin() ? RandomId(slot, isany) : 0);
      }
    }
  });
}

void RandomDressUp::OnRandom2DressUp(const RandomDressTarget& target, bool isany) {
  Apply(target, [&](SlotItems& outfit) {
    Silhouette look = Silhouette::Draw();
    for (const TypeData* row : GameDataTool::GetDataListByRole()) {
      GoodsType slot = static_cast<GoodsType>(row->ID);
      switch (slot) {
        case GoodsType::BackGround:
        case GoodsType::Gloves:
        case GoodsType::Glasses:
        case GoodsType::Bracelet:
        case GoodsType::Prop:
        case GoodsType::Belt:
        case GoodsType::Wing:
        case GoodsType::Oversleeve:
          break;
        case GoodsType::Body:
        case GoodsType::Shoes:
        case GoodsType::Hair:
          outfit.Set(slot, RandomId(slot, isany));
          break;
        case GoodsType::Top:
        case GoodsType::Pants:
        case GoodsType::Skirts:
        case GoodsType::Dress:
          outfit.Set(slot, look.Value(slot, isany));
          break;
        default:
          outfit.Set(slot, Coin() ? RandomId(slot, isany) : 0);
          break;
      }
    }
  });
}

void RandomDressUp::ByIsWinRandomCompetitorDressUp(const RandomDressTarget& target, bool PlayerIsWin,
                                                   RoleBodyData& playerRoleBodyData) {
  if (target.onlyShow) *target.onlyShow = true;
  Apply(target, [&](SlotItems& outfit) {
    if (!Global::CTD) {
      Log::Error("rival outfit: no battle theme");
      return;
    }
    static constexpr GoodsType kCopyable[] = {GoodsType::Top,   GoodsType::Pants, GoodsType::Skirts, GoodsType::Dress,
                                              GoodsType::Shoes, GoodsType::Hat,   GoodsType::Bag};
    const std::vector<GoodsType>& slots = Global::CTD->GetTypeList();
    int k = Random::Range(0, int(slots.size()));
    // With 10 theme slots k runs from 0 to 9: 0 to 6 pick an entry of kCopyable, 7 to 9 pick none,
    // and GoodsType(0) then matches no slot. A picked type that the theme lacks is never reached
    // by the loop, so nothing is copied.
    GoodsType copied = k < int(std::size(kCopyable)) ? kCopyable[k] : GoodsType(0);
    SlotItems& player = playerRoleBodyData.dicBodyID();
    // `keep` is the slot's present item, so a failed draw leaves the slot unchanged instead of
    // bare.
    auto theme = [&](GoodsType slot, int keep) {
      const DressData* item = GetRandomDressOnTheme(slot);
      return item ? item->ID : keep;
    };
    for (GoodsType slot : slots) {
      int current = outfit.Get(slot);
      int n = static_cast<int>(slot);
      switch (slot) {
        case GoodsType::Top:
        case GoodsType::Pants:
        case GoodsType::Skirts:
        case GoodsType::Dress:
        case GoodsType::Shoes:
          // No silhouette is tossed here, so Top, Pants, Skirts and Dress can all be filled at
          // once; when a RoleBody redraws, it drops those that the type table lists as excluding
          // each other.
          outfit.Set(slot, slot == copied ? player.Get(slot) : theme(slot, current));
          break;
        case GoodsType::Hair:
          outfit.Set(slot, theme(slot, current));
          break;
        case GoodsType::Hat:
        case GoodsType::Bag: {
          int id = slot == copied ? player.Get(slot) : theme(slot, current);
          // The id is drawn even when the player wins and the slot ends bare, so the count of
          // draws does not depend on the result.
          outfit.Set(slot, PlayerIsWin ? 0 : id);
          break;
        }
        case GoodsType::Socks:
        case GoodsType::Necklace:
        case GoodsType::Earrings:
        case GoodsType::ForeGround:
        case GoodsType::Underwear:
          outfit.Set(slot, Coin() ? theme(slot, current) : 0);
          break;
        default:
          // A slot without a case of its own is touched only when its number is above that of
          // Oversleeve.
          if (n > static_cast<int>(GoodsType::Oversleeve)) outfit.Set(slot, Coin() ? theme(slot, current) : 0);
          break;
      }
    }
  });
}

}  // namespace rr
