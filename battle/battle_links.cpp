/*
 * Forwards the battle screens' requests to the services facade, the menu, the map and the view
 * manager, looking each one up at the time of the call. The two local helpers log the missing
 * owner and return null, and their callers then skip the operation or answer the callback
 * themselves. Views are opened by name here, with the dress-up screen taking its theme from the
 * shared battle context.
 */
#include "battle/battle_links.h"

#include "battle/custom_theme_data.h"
#include "dressup/dress_up_view.h"
#include "map/map_view.h"
#include "platform/core/log.h"
#include "services/ad_des.h"
#include "services/sdk_view.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

SDKView* Sdk(const char* what) {
  if (!Global::SDK) Log::Error(std::string("battle: no services facade for ") + what);
  return Global::SDK;
}

// GetView is reached only once the manager reports the map as created, so a missing map ends in
// the logged null that both callers test.
MapView* Map(const char* what) {
  ViewManager* vm = ViewManager::Instance();
  MapView* map = vm && vm->isCreated("MapView") ? vm->GetView<MapView>() : nullptr;
  if (!map) Log::Error(std::string("battle: no map for ") + what);
  return map;
}

}  // namespace

int BattleLinks::CurrentLevel() { return Storage::CurrentPlayGameLevel(); }

bool BattleLinks::IsAnyVIP() { return Storage::GetIsAnyVIP(); }

// The callback is moved only in the branch that has a facade, so the fallback still holds it and
// can answer false.
void BattleLinks::ShowReward(std::function<void(bool)> done, const std::string& des) {
  if (SDKView* sdk = Sdk("a rewarded video"))
    sdk->ShowReward(std::move(done), des);
  else if (done)
    done(false);
}

void BattleLinks::ShowHomeInterstitial(std::function<void()> done) {
  SDKView* sdk = Sdk("the interstitial");
  if (!sdk) {
    // Runs before this function returns, so a caller must have its own state ready before asking
    // for the interstitial.
    if (done) done();
    return;
  }
  sdk->ShowInterstitial(
      [done](IvPlayEvent) {
        // The event is ignored, so the way home goes on however the interstitial ended.
        if (done) done();
      },
      AdDes::比赛结束返回主界面, 1);
}

void BattleLinks::StageStart(int level) {
  if (SDKView* sdk = Sdk("stage_start")) sdk->StageStart(level);
}
void BattleLinks::StageEnd(int level, bool isWin) {
  if (SDKView* sdk = Sdk("stage_end")) sdk->StageEnd(level, isWin);
}
void BattleLinks::VIPTheme(int themeid) {
  if (SDKView* sdk = Sdk("VIPtheme")) sdk->VIPTheme(themeid);
}
void BattleLinks::SwitchTopic(int themeid) {
  if (SDKView* sdk = Sdk("Switchtopic")) sdk->SwitchTopic(themeid);
}
void BattleLinks::TakePhoto() {
  if (SDKView* sdk = Sdk("takePhoto")) sdk->TakePhoto();
}

void BattleLinks::ShowFlyItem(int id, int count, std::function<void()> done) {
  MenuView::ShowFlyItem(id, count, std::move(done));
}

void BattleLinks::OpenMap() {
  if (ViewManager* vm = ViewManager::Instance()) vm->OpenView("MapView");
}
// Acts on a map that has already been created; unlike OpenMap, it does not bring one up.
void BattleLinks::UnlockNextLevel() {
  if (MapView* map = Map("the next level")) map->UnlockNextLevel();
}
void BattleLinks::LoseCurrLevel() {
  if (MapView* map = Map("the lost level")) map->LoseCurrLevel();
}
void BattleLinks::OpenDressUpForBattle() {
  auto d = std::make_shared<DressUpData>();
  d->DressMode = DressUpMode::Fight;
  // Without a context or a theme in it, ThemeID keeps the default of DressUpData and the screen is
  // still opened.
  if (Global::CTD && Global::CTD->themeData) d->ThemeID = Global::CTD->themeData->ID;
  if (ViewManager* vm = ViewManager::Instance()) vm->OpenView("DressUpView", d);
}
void BattleLinks::OpenVipStore() {
  if (ViewManager* vm = ViewManager::Instance()) vm->PushView("VipStoreView");
}

}  // namespace rr
