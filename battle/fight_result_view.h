#pragma once
#include <array>
#include <functional>
#include <memory>

#include "platform/core/component_registry.h"
#include "platform/core/scheduler.h"
#include "shell/view_base.h"

namespace rr {

class FightResultView;

struct FightResultViewData : ViewData {
  int myScore = 0;
  int herScore = 0;
  std::function<void()> callback;  // after the pop-up has closed
};

// The multiplier wheel: seven cards whose highlight swings 0 -> 6 -> 0 without end, dwelling
// longer on the small multipliers.
class MultipleWheel : public Behaviour {
  RR_COMPONENT(MultipleWheel)
 public:
  static constexpr std::array<int, 7> multiplyingPowerList{2, 3, 4, 5, 4, 3, 2};
  static constexpr std::array<float, 6> intervalTimeList{1.6f, 1.2f, 0.8f, 0.8f, 1.2f, 1.6f};
  int currSelectIndex = 0;
  int direction = 1;
  FightResultView* owner = nullptr;

  void StartPlay();
  void StopTheWheel();
  int GetFinallMultiplyingPower() const { return multiplyingPowerList[currSelectIndex]; }
  bool IsPlaying() const { return step_ != 0; }
  // How long the highlight stays on card `index`.
  static double Dwell(int index) { return intervalTimeList[index == 6 ? 5 : index] * 0.08; }

 private:
  void UpdateWheelTime();
  void Highlight(int index);
  TaskId step_ = 0;
};

// The battle result: winner and loser with heads and scores, the cash reward counted up, the
// multiplier wheel with its video, the no-thanks button, and the tutorial's first reward.
class FightResultView : public ViewBase {
  RR_COMPONENT(FightResultView)
 public:
  std::shared_ptr<FightResultViewData> receiveData;
  bool isWin = false;
  int rawardCashNum = 0;
  int firstRawardCashNum = 2000;
  int firstRawardDiamondNum = 20;
  bool isClickBtn = false;
  int theBeiLv = 2;

  Node* WinAndLoseTitle = nullptr;
  Node* Eff_PK_Win = nullptr;
  Text* cashNumText = nullptr;
  Node* jsBox = nullptr;
  MultipleWheel* fanbeiList = nullptr;
  MultipleWheel* multiplyingCardList = nullptr;
  Button* btnDouble = nullptr;
  Node* adIcon = nullptr;
  Button* btnClose = nullptr;
  Node* FirstRewardsBox = nullptr;
  Button* btnGet = nullptr;
  Text* firstCashNum = nullptr;
  Text* firstDiamondNum = nullptr;
  Node* NormalRewardsBox = nullptr;
  std::array<Image*, 2> avatar{};
  std::array<Text*, 2> name{};
  std::array<Text*, 2> score{};

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;

  void GetRaward(std::function<void()> callBack, int num);
  void UpdateCashText();
  void OnClickedDouble();
  void OnNothanks();
  void OnClickedFirstGet();

 private:
  void FillRows();
  void CloseSoon();
  void CloseGuideIfTutorial();
};

}  // namespace rr
