#pragma once
#include <functional>

#include "data/wardrobe_tables.h"
#include "dressup/role_body_data.h"

namespace rr {

// The parts of a character view that a random outfit drives. `data` is the view's outfit and
// is required; the rest are the view's own switches and its redraw, each optional.
struct RandomDressTarget {
  RoleBodyData* data = nullptr;
  bool* isShowMakeUpEffect = nullptr;  // off while the outfit is applied, on afterwards
  bool* onlyShow = nullptr;            // set for good by the rival's outfit
  std::function<void()> freshDress;    // the view's OnFreshDress
};

// Random outfits for the dress-up screen's random button, for judging, and for the battle
// rival. Each writes its choices into the outfit slot by slot (an item id, or 0 for a bare
// slot), leaves the slots it does not name as they were, then redraws the view once with
// make-up effects off. Draws go through rr::Random in a fixed order (see each function).
class RandomDressUp {
 public:
  // One item of slot `gty` drawn uniformly among the items the player owns (`isany`: among all
  // of the slot's items). Null, with the slot's name on the error log, when there are none.
  static const DressData* GetRandomDressByType(GoodsType gty, bool isany);
  // One open shop list of the battle theme for slot `gty`, then one item of it, both uniformly.
  // Null, with an error line, when the theme offers nothing there.
  static const DressData* GetRandomDressOnTheme(GoodsType gty);

  // Over the battle theme's slots. Two coins first: dress or separates, then trousers or
  // skirt; then per slot in the theme's order its item draw or its own coin.
  static void OnRandomDressUp(const RandomDressTarget& target, bool isany);
  // Over every dress-up and make-up slot, for the judging screen; same coins as above.
  static void OnRandom2DressUp(const RandomDressTarget& target, bool isany);
  // The rival: copies the player in one slot drawn from the theme's slot count, draws the
  // rest from the theme's shop lists, and bares hat and bag when the player wins.
  static void ByIsWinRandomCompetitorDressUp(const RandomDressTarget& target, bool PlayerIsWin,
                                             RoleBodyData& playerRoleBodyData);
};

}  // namespace rr
