#pragma once
#include <functional>
#include <memory>
#include <string>

#include "dressup/role_body_data.h"

namespace rr {

class ViewBase;

// The screens and services the dress-up screen and its store hand over to, in one place: the
// menu's top bar, the services facade's videos and interstitials, the brief, the battle, the
// map and the VIP screen.
namespace DressUpLinks {

// A rewarded video for placement `des`; `done(true)` when the reward is earned.
void ShowReward(std::function<void(bool)> done, const std::string& des);
// An interstitial at a natural break, for the AdDes member `adDes`; the outcome is not needed.
void ShowInterstitial(int adDes);
// The menu's top bar: mode (CurrencyMode) and back action; and "this view is current".
void SetTopStatu(int mode, std::function<void()> back);
void OnFreshMenuUI(ViewBase* view);
// Flies `count` of item `id` from `start` to the top bar, credited on landing, then `done`.
void ShowFlyItem(int id, int count, Node* start, std::function<void()> done);
// The theme brief pop-up over the dress-up screen, with its close action.
void PushThemeInfo(std::function<void()> onClose);
// The battle with the finished outfit (the record itself) on the chosen backdrop.
void OpenFight(const std::string& bgSprite, RoleBodyDataPtr outfit);
// Back to the world map.
void OpenMap();
// The VIP screen.
void OpenVipStore();

}  // namespace DressUpLinks

}  // namespace rr
