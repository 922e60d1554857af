// Replay and test commands of the dress-up screen (see docs/replays.md).
#include <string>

#include "battle/theme/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "dressup/dress_up_view.h"
#include "dressup/item_ownership.h"
#include "platform/core/game_commands.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

bool ParseInt(const std::string& s, int* out) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used != s.size()) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// dressup.open LEVEL THEME: a battle of that level and theme, dressed for from its start.
bool OpenForBattle(const std::vector<std::string>& args, std::string* error) {
  int level = 0, theme = 0;
  if (args.size() != 2 || !ParseInt(args[0], &level) || !ParseInt(args[1], &theme)) {
    *error = "usage: dressup.open LEVEL THEME";
    return false;
  }
  const LevelData* row = GameDataTool::GetLevelData(level);
  if (!row) {
    *error = "no level " + args[0];
    return false;
  }
  auto ctd = CustomThemeData::Build(row, theme);
  if (!ctd) {
    *error = "no theme " + args[1];
    return false;
  }
  if (!Global::VM) {
    *error = "the game has not started";
    return false;
  }
  Global::CTD = ctd;
  auto data = std::make_shared<DressUpData>();
  data->DressMode = DressUpMode::Fight;
  data->ThemeID = theme;
  Global::VM->OpenView<DressUpView>(data);
  return true;
}

// dressup.step N: the dress-up tutorial as far as a player who has finished N outfits.
bool SetStep(const std::vector<std::string>& args, std::string* error) {
  int step = 0;
  if (args.size() != 1 || !ParseInt(args[0], &step) || step < 0 || step > 2) {
    *error = "usage: dressup.step 0|1|2";
    return false;
  }
  Storage::SetDressUpStep(step);
  return true;
}

// dressup.cash N / dressup.diamond N: the balance a player has saved up.
bool SetBalance(ItemID id, const std::vector<std::string>& args, std::string* error) {
  int v = 0;
  if (args.size() != 1 || !ParseInt(args[0], &v) || v < 0) {
    *error = "usage: dressup." + std::string(id == ItemID::Cash ? "cash" : "diamond") + " AMOUNT";
    return false;
  }
  Storage::Save_Item<int>(id, v);
  return true;
}

// dressup.fresh: the wardrobe of a new player (the demo runs in a data folder that may hold an
// earlier run): tutorial step 0, three free random outfits, nothing bought or on trial, five
// daily video unlocks.
bool FreshWardrobe(const std::vector<std::string>& args, std::string* error) {
  if (!args.empty()) {
    *error = "usage: dressup.fresh";
    return false;
  }
  const DressConfig* dresses = GameDataTool::Instance().DressConfig();
  const ShopListConfig* lists = GameDataTool::Instance().ShopListConfig();
  if (!dresses || !lists) {
    *error = "the tables are not loaded";
    return false;
  }
  for (const DressData& d : dresses->data_cache)
    if (Storage::HasKey(ItemOwnership::DressItemKey(d.ID))) Storage::SetItemUnlockForever(d.ID, false);
  for (const ShopList& set : lists->shoplist_cache)
    for (const ShopListData& l : set.datacache)
      if (!Storage::GetSholistOnTrialTime(l.ID).empty()) Storage::SetString(ItemOwnership::TrialKey(l.ID), "");
  Storage::SetDressUpStep(0);
  Storage::SetRandFree(Global::rand_max_count);
  Storage::SetLeftUnlockTimesEveryDay(Storage::Default_AD_Unlocktimes);
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("dressup.fresh", FreshWardrobe);
RR_REGISTER_GAME_COMMAND("dressup.open", OpenForBattle);
RR_REGISTER_GAME_COMMAND("dressup.step", SetStep);
RR_REGISTER_GAME_COMMAND("dressup.cash", [](const std::vector<std::string>& a, std::string* e) {
  return SetBalance(ItemID::Cash, a, e);
});
RR_REGISTER_GAME_COMMAND("dressup.diamond", [](const std::vector<std::string>& a, std::string* e) {
  return SetBalance(ItemID::Diamond, a, e);
});

}  // namespace rr
