#pragma once
#include <array>
#include <vector>

#include "shell/view_base.h"
#include "state/storage.h"

namespace rr {

class repuBox;

struct SettingViewData : ViewData {};

// The player's profile and settings pop-up, opened from the top bar's head: stars and battle
// statistics, the name, the head icon (chosen among those the level has unlocked), the music
// and sound switches, the policy and terms pages, and at times the rating box.
class SettingView : public ViewBase {
  RR_COMPONENT(SettingView)
 public:
  Button* btnCloseSetting = nullptr;
  Button* btnSound = nullptr;
  Button* btnMusic = nullptr;
  Button* MyAvatar = nullptr;
  InputField* inputField = nullptr;
  Node* SettingBox = nullptr;
  Node* AvatarListView = nullptr;
  Button* closeAvatarList = nullptr;
  Button* seleAvatar = nullptr;
  Node* avatarParent = nullptr;
  Node* avatarTemplate = nullptr;
  Text* nextAvatarUnlockLevel = nullptr;
  Text* AvatarListTips = nullptr;
  Node* RepuView = nullptr;
  repuBox* RepuBox = nullptr;
  Text* starNum = nullptr;
  Text* MyMatchCount = nullptr;
  Text* MyWinMatchCount = nullptr;
  Text* MyMatchHistoryHighScore = nullptr;
  Button* btnPrivacyPolicy = nullptr;
  Button* btnTermsOfUse = nullptr;
  int clickAvatarIndex = 0;
  PlayerInfoData MyInfo;
  int _CurrentPlayGameLevel = 1;

  // Head 1000 + i is unlocked from play level avatarUnlockConditionArr[i].
  static constexpr std::array<int, 31> avatarUnlockConditionArr = {0,  3,  6,  10, 13, 16, 20, 23, 26, 30, 33,
                                                                   36, 40, 43, 46, 50, 53, 56, 60, 63, 66, 70,
                                                                   73, 76, 80, 83, 86, 90, 93, 96, 100};
  static constexpr int kFirstHeadId = 1000;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;

  void OpenAvatarList();
  void SelectAvatar(int index);
  void ConfirmAvatar();
  void Rename(const std::string& typed);
  void SwitchSound();
  void SwitchMusic();
  const std::vector<Node*>& AvatarItems() const { return items_; }
  int NameLimit() const { return nameLimit_; }

 private:
  void FreshSwitch(Button* button, bool on);
  void FreshAvatarLocks();
  void ShowMyAvatar();
  std::vector<Node*> items_;
  int nameLimit_ = 0;
};

}  // namespace rr
