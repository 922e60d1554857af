/*
 * Plays the rival matching show and keeps its result. StartMatch shows the player and starts a
 * repeating task that flips through random heads until RollStep reaches its twentieth tick.
 * FixRival then draws the final rival, stores it and brings in the VS sign, while ShowThemeBox
 * slides the theme list in and hands over to FightStartView. The two Stored methods read the
 * record back and replace unusable values with defaults.
 */
#include "battle/match_opponent.h"

#include "battle/battle_clock.h"
#include "battle/battle_ui.h"
#include "battle/fight_start_view.h"
#include "data/shell_tables.h"
#include "pictures/texture_tool.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

void MatchOpponent::Bind(Binder& b) {
  touxiang1 = b.Get<Image>("topBox/touxiang1");
  name1 = b.Get<Text>("topBox/name1");
  touxiang2 = b.Get<Image>("topBox/touxiang2");
  name2 = b.Get<Text>("topBox/name2");
  VS = b.Node("topBox/VS");
  topBox = b.Node("topBox");
  themeScrollView = b.Node("themeScrollView");
  themeGroup = b.Get<CanvasGroup>("themeScrollView");
}

void MatchOpponent::ResetPanel() {
  if (topBox) topBox->SetLocalPosition({0, 0, 0});
  if (themeScrollView) themeScrollView->SetLocalPosition({0, -800, 0});
}

void MatchOpponent::StartMatch() {
  // A roll still running from an earlier show would raise the same count and end this one early.
  CancelTask(roll_);
  count = 0;
  SetShown(VS, false);
  SetShown(themeScrollView, false);
  // The rival's name stays hidden while the rolls write to it; FixRival reveals it.
  SetShown(name2 ? name2->node() : nullptr, false);
  SetShown(name1 ? name1->node() : nullptr, true);
  PlayerInfoData me = Storage::GetPlayerInfoData();
  ShowHeadIcon(touxiang1, me.playIconID);
  if (name1) name1->text = me.playerName;
  ShowHeadIcon(touxiang2, TextureTool::getInstance().GetRandomHeadIconID());
  roll_ = Every(this, 0.5, 0.1, [this] { RollStep(); });
}

void MatchOpponent::RollStep() {
  ++count;
  // Nineteen ticks change the head, and the twentieth stops the task and settles the rival.
  if (count >= 20) {
    CancelTask(roll_);
    FixRival();
    return;
  }
  ShowHeadIcon(touxiang2, TextureTool::getInstance().GetRandomHeadIconID());
  if (auto* names = Global::GetData<GirlNameConfig>(); names && name2) name2->text = names->GetOneRandomName();
}

void MatchOpponent::FixRival() {
  // The final rival is a fresh draw, not the last one rolled. It is stored before the animations,
  // so the record does not depend on them finishing.
  int head = TextureTool::getInstance().GetRandomHeadIconID();
  auto* names = Global::GetData<GirlNameConfig>();
  std::string name = names ? names->GetOneRandomName() : "";
  // An empty name must not be stored, since StoredRivalName treats one as damage.
  if (name.empty()) name = "default name";
  Storage::SetInt("PK_Rival_AvatarId", head);
  Storage::SetString("PK_Rival_AvatarName", name);
  ShowHeadIcon(touxiang2, head);
  if (name2) {
    name2->text = name;
    name2->node()->SetActive(true);
  }
  PlayBattleSound(Audio::VS);
  if (VS) {
    VS->SetActive(true);
    VS->SetLocalScale({3, 3, 3});
    DOScale(VS, 1.f, 0.5).SetEase(Ease::OutBack).SetTarget(this);
    if (auto* g = VS->GetComponent<Image>()) {
      g->color.a = 0;
      DOFade(g, 1.f, 0.5).SetTarget(this);
    }
  }
  ShowThemeBox();
}

void MatchOpponent::ShowThemeBox() {
  // The slides below are relative, so both parts must first return to their start: topBox goes
  // from 0 to 500 and the list from -800 to -300. Without the reset a second show would end 500
  // higher.
  ResetPanel();
  SetShown(themeScrollView, true);
  if (topBox) DOLocalMove(topBox, topBox->LocalPosition() + Vec3{0, 500, 0}, 1.0).SetTarget(this);
  if (themeGroup) {
    themeGroup->alpha = 0;
    DOFade(themeGroup, 1.f, 1.0).SetTarget(this);
  }
  if (!themeScrollView) return;
  // The view is looked up when the slide ends, so a FightStartView closed in the meantime is
  // simply skipped.
  DOLocalMove(themeScrollView, themeScrollView->LocalPosition() + Vec3{0, 500, 0}, 1.0).SetTarget(this).OnComplete([] {
    ViewManager* vm = ViewManager::Instance();
    if (auto* view = vm && vm->IsViewOpened("FightStartView")
                         ? dynamic_cast<FightStartView*>(vm->GetView("FightStartView"))
                         : nullptr)
      view->StartSeleAnim();
  });
}

int MatchOpponent::StoredRivalHead() {
  int id = Storage::GetInt("PK_Rival_AvatarId", 1000);
  // Valid ids run from 1000 up to, but not including, 1000 plus the number of local heads; with 30
  // heads the last would be 1029. The stored value is left as it is.
  if (id < 1000 || id >= 1000 + Global::local_head_icon_num) {
    Log::Error("stored rival head " + std::to_string(id) + " is not a head; showing 1000");
    return 1000;
  }
  return id;
}

std::string MatchOpponent::StoredRivalName() {
  std::string name = Storage::GetString("PK_Rival_AvatarName", "default name");
  if (name.empty() || !IsCleanUtf8(name)) {
    Log::Error("stored rival name is empty or damaged; showing the default");
    return "default name";
  }
  return name;
}

RR_REGISTER_COMPONENT(MatchOpponent);

}  // namespace rr
