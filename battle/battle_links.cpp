#include "battle/battle_links.h"

#include <set>

#include "data/game_data_tool.h"
#include "data/item_id.h"
#include "platform/core/log.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

// One line per missing owner and run, so a battle without the menu does not flood the log.
void Missing(const std::string& what) {
  static std::set<std::string> said;
  if (said.insert(what).second) Log::Error(what + " is not in the game; the battle goes on without it");
}

}  // namespace

int BattleLinks::CurrentLevel() { return Storage::CurrentPlayGameLevel(); }

bool BattleLinks::IsAnyVIP() {
  Missing("Storage::GetIsAnyVIP");
  return false;
}

void BattleLinks::ShowReward(std::function<void(bool)> done, const std::string& des) {
  Missing("SDKView::ShowReward");
  Log::Info("rewarded video '" + des + "' cannot play");
  if (done) done(false);
}

void BattleLinks::ShowHomeInterstitial(std::function<void()> done) {
  Missing("SDKView::ShowInterstitial");
  if (done) done();
}

void BattleLinks::StageStart(int level) { Missing("SDKView::StageStart"), Log::Info("stage_start " + std::to_string(level)); }
void BattleLinks::StageEnd(int level, bool isWin) {
  Missing("SDKView::StageEnd");
  Log::Info("stage_end " + std::to_string(level) + (isWin ? " 1" : " 0"));
}
void BattleLinks::VIPTheme(int themeid) { Missing("SDKView::VIPTheme"), Log::Info("VIPtheme " + std::to_string(themeid)); }
void BattleLinks::SwitchTopic(int themeid) { Missing("SDKView::SwitchTopic"), Log::Info("Switchtopic " + std::to_string(themeid)); }
void BattleLinks::TakePhoto() { Missing("SDKView::TakePhoto"); }

void BattleLinks::ShowFlyItem(int id, int count, std::function<void()> done) {
  Missing("MenuView::ShowFlyItem");
  if (id == int(ItemID::Cash) || id == int(ItemID::Diamond)) Storage::Add_Item<int>(ItemID(id), count);
  if (done) done();
}

void BattleLinks::OpenMap() {
  if (ViewManager* vm = ViewManager::Instance()) vm->OpenView("MapView");
}
void BattleLinks::UnlockNextLevel() { Missing("MapView::UnlockNextLevel"); }
void BattleLinks::LoseCurrLevel() { Missing("MapView::LoseCurrLevel"); }
void BattleLinks::OpenDressUpForBattle() {
  if (ViewManager* vm = ViewManager::Instance()) vm->OpenView("DressUpView");
}
void BattleLinks::OpenVipStore() {
  if (ViewManager* vm = ViewManager::Instance()) vm->PushView("VipStoreView");
}

}  // namespace rr
