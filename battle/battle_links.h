#pragma once
#include <functional>
#include <string>

namespace rr {

// The battle screens' calls into the services facade, the menu and the map, in one place. Each
// forwards to the operation its owner names (SDKView, MenuView, MapView, Storage); without the
// owner (a facade or map that is not up) it writes one error line and takes the safe path
// written beside it.
class BattleLinks {
 public:
  // The player's current level, the furthest city reached.
  static int CurrentLevel();
  static bool IsAnyVIP();
  // Rewarded video for placement `des`; `done(true)` when the reward was earned. Without the
  // facade no video can play: done(false).
  static void ShowReward(std::function<void(bool)> done, const std::string& des);
  // The interstitial on the way home from a battle ("比赛结束返回主界面", type 1); `done` runs
  // once, whatever the outcome.
  static void ShowHomeInterstitial(std::function<void()> done);
  static void StageStart(int level);
  static void StageEnd(int level, bool isWin);
  static void VIPTheme(int themeid);
  static void SwitchTopic(int themeid);
  static void TakePhoto();
  // Flies `count` of item `id` to the top bar and credits it on landing, then `done`.
  static void ShowFlyItem(int id, int count, std::function<void()> done);
  // The map after a battle.
  static void OpenMap();
  static void UnlockNextLevel();
  static void LoseCurrLevel();
  static void OpenVipStore();
  // The dress-up screen in battle mode, over the battle context in Global::CTD.
  static void OpenDressUpForBattle();
};

}  // namespace rr
