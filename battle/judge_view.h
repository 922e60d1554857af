#pragma once
#include <array>
#include <memory>

#include "shell/view_base.h"

namespace rr {

class NumberScroller;
class RoleBody;

struct JudgeViewData : ViewData {};

// The judging screen: series of ten votes on random models. The fifth vote pays cash, the
// tenth ends the series with a diamond reward (doubled by a video). The series survives
// leaving the screen and restarting the game.
class JudgeView : public ViewBase {
  RR_COMPONENT(JudgeView)
 public:
  // The reward of each progress node (index = node - 1): cash at the fifth, diamonds at the tenth.
  std::array<int, 10> awardNums{0, 0, 0, 0, 50, 0, 0, 0, 0, 2};
  bool isClickBtn = false;
  RoleBody* _roleBody = nullptr;

  Node* RolePos = nullptr;
  Node* roleParent = nullptr;
  Node* progressBars = nullptr;
  Node* btnLike = nullptr;
  Node* btnDontLike = nullptr;
  Node* EffClickLike = nullptr;
  Node* EffClickDontLike = nullptr;
  Node* EffLike = nullptr;
  Node* EffDontLike = nullptr;
  Node* EffQiehuan = nullptr;
  Node* Eff_zhuanchang = nullptr;
  Node* Dialog1 = nullptr;
  Node* btnStart = nullptr;
  Node* Dialog2 = nullptr;
  Node* btnHome = nullptr;
  Node* btnCancle = nullptr;
  Text* textBtn = nullptr;
  Node* GuideBox = nullptr;
  Node* btnOk = nullptr;
  Node* statisticsBox = nullptr;
  NumberScroller* statisticsNum = nullptr;
  Node* content_box = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;

  void OnBtnStart();
  void OnBtnHome();
  void OnClickLike() { OnVote(2); }
  void OnClickDontLike() { OnVote(1); }
  void OnClickOk();
  void OnClickCancle();
  void SetProgressValue(int num);

  // The stored series: votes cast (0..10) and whether a series is running.
  static int CurrProgressValue();
  static bool IsStart();

 private:
  void UpdataBodyDress();
  void showStartCard();
  void OnVote(int verdict);
  void AfterOneJudgeSucc();
  void HideStatisticNum();
  void ShowEndingDialog();
  void GetReward(int multi);
  void SetVoteParts(bool on);
  void SetDialogButtons(bool on);
  Node* NodeChild(int k, const char* child);
};

}  // namespace rr
