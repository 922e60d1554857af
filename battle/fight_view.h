#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_score.h"
#include "dressup/role_body_data.h"
#include "platform/core/component_registry.h"
#include "platform/core/datetime.h"
#include "platform/core/scheduler.h"
#include "shell/view_base.h"

namespace rr {

class Animator;
class NumberScroller;
class RoleBody;

struct FightViewData : ViewData {
  std::string bgSprite;            // the backdrop chosen while dressing
  RoleBodyDataPtr playerRoleData;  // the finished outfit
};

// The battle screen's phase.
enum class PKStatu { 换装 = 0, 匹配对手 = 1, 打分 = 2, 结算 = 3, 合影 = 4 };

// The battle: a countdown with the player on stage, the decision, the part-by-part reveal of
// both scores, the winner, the result pop-up, then the photo phase and the way home.
class FightView : public ViewBase {
  RR_COMPONENT(FightView)
 public:
  int playerScore = 0;
  int comptitorScore = 0;
  bool isPlayerWin = false;
  PKStatu curstatu = PKStatu::换装;
  float waitSecond = 3;
  DateTime curTime;
  std::string _photoFilePath;
  std::vector<uint8_t> _photoFileBytes;
  std::shared_ptr<FightViewData> receiveData;
  BattleScore lastScore;  // the numbers behind the last decision

  Image* BG = nullptr;
  Node* imgMask = nullptr;
  Node* DesBoard = nullptr;
  Text* textTime = nullptr;
  Node* PlayerParent = nullptr;
  Node* CompetitorParent = nullptr;
  Node* PlayerTrans = nullptr;
  Node* CompetitorTrans = nullptr;
  Image* playerHead = nullptr;
  Image* competitorHead = nullptr;
  Text* playerName = nullptr;
  Text* competitorName = nullptr;
  RoleBody* Player = nullptr;
  RoleBody* Competitor = nullptr;
  Node* PlayerWinEffect = nullptr;
  Node* CompetitorWinEffect = nullptr;
  Node* Bottom = nullptr;
  Text* textScroeLeft = nullptr;
  Text* textScoreRight = nullptr;
  Node* Line = nullptr;
  Node* Photo = nullptr;
  Button* btnPhoto = nullptr;
  Button* btnHome = nullptr;
  Button* btnShare = nullptr;
  Animator* resultAnim = nullptr;
  Node* Picture = nullptr;
  Image* imgPicture = nullptr;
  Animator* photoAnim = nullptr;
  Image* imgScreenLight = nullptr;
  Color StageMaskTint{0.42f, 0.32f, 0.52f, 1};

  template <class A>
  void PrefabFields(A& a) {
    a.Field("StageMaskTint", StageMaskTint);
  }

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;

  void ShowUI();
  void ShowMatchComptitor();
  void UpdateTime();
  void AssignScore();
  void ShopPK();
  void ShowWinnerAnim();
  void ShowResult();
  void ShowPhoto();
  void OnClickPhoto();
  // Takes the photo once the storage permission is held.
  void OnPhoto();
  void OnPhotoTaken(const std::string& path, const std::vector<uint8_t>* bytes, Vec3 pos, Vec3 scale);
  void OnClickShare();
  void OnClickHome();

  // The middle part of the reveal for an outfit: Top when worn, else Dress when worn, else
  // `fallback`.
  static GoodsType MiddlePart(RoleBodyData& outfit, GoodsType fallback);
  // True once every reveal of the scoring show has ended.
  bool RevealDone() const { return revealDone_; }

 private:
  Vec2 printWindow_;  // the print's place in its frame, from the prefab
  bool printWindowKnown_ = false;
  bool photoBusy_ = false;  // a photo is being taken: its flash or capture is under way
  struct Pose {
    Vec3 position, scale;
    int sibling = 0;
  };
  void Reveal(RoleBody* model, Text* target, const std::array<GoodsType, 3>& parts, const std::array<int, 3>& steps,
              bool rivalSide);
  void RevealArrived(Text* target, int from, int to, bool last, bool rivalSide);
  void RivalSide();
  void RestorePoses();
  void SetStageMask(bool on);
  TaskId countdown_ = 0;
  std::array<GoodsType, 3> playerParts_{};
  bool revealDone_ = false;
  Pose playerPose_, rivalPose_;
  bool posesKept_ = false;
};

}  // namespace rr
