#pragma once
#include <vector>

#include "data/daily_tables.h"
#include "shell/view_base.h"

namespace rr {

class Animator;
class ParticleEffect;

// One slot of the wheel: the prize it holds, drawn at the slot's own turn on the board.
class TurnTableItem : public Behaviour {
  RR_COMPONENT(TurnTableItem)
 public:
  const TurnTableData* itemdata = nullptr;
  Vec3 itemAngle;  // the slot's rotation on the board, each part in [0, 360)
  Text* txtNum = nullptr;
  Image* imgIcon = nullptr;
  Node* iconFrame = nullptr;

  void Awake() override;
  void SetData(const TurnTableData* data);
};

struct TurnTableViewData : ViewData {};

// The lucky wheel: one free spin a day, more by video; a lucky counter that forces the top
// prize after five spins without it.
class TurnTableView : public ViewBase {
  RR_COMPONENT(TurnTableView)
 public:
  static constexpr int MAX_Lucky_Percent = 5;
  std::vector<const TurnTableData*> dataCache;
  TurnTableItem* resultItem = nullptr;
  bool startRotate = false;
  std::vector<TurnTableItem*> itemCache;

  Node* board = nullptr;
  Animator* arrowAnim = nullptr;
  Animator* lightAnim = nullptr;
  ParticleEffect* ribbon = nullptr;
  Node* rotateEff = nullptr;
  Image* imgLuckyFill = nullptr;
  Text* txtLucky = nullptr;
  Node* btnSpin = nullptr;
  Node* goVideo = nullptr;
  Node* btnBack = nullptr;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnClickSpin();
  void OnClickBack();

  // The stored lucky counter, kept within 0..MAX_Lucky_Percent.
  static int LuckyCount();

 private:
  void FreshBtn();
  void FreshLucky();
  void Spin();
  void Payout(const TurnTableData* prize);
};

}  // namespace rr
