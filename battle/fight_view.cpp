/*
 * Plays a battle as a chain of phases: each change of curstatu is followed by ShowUI, which enters
 * the new phase. Open resets the stage and starts a countdown; when it runs out, ShopPK fixes both
 * scores and the winner, and only then reveals them piece by piece, the player's side first and
 * the rival's after. The winner's animation and the result screen follow, and the result's
 * callback leads to the photo phase, which ends with OnClickHome. Callbacks that may outlast the
 * view reach it through a Handle, and Close cancels its tasks and stage tweens.
 */
#include "battle/fight_view.h"

#include <algorithm>

#include "battle/battle_clock.h"
#include "battle/battle_links.h"
#include "battle/battle_ui.h"
#include "battle/custom_theme_data.h"
#include "battle/fight_result_view.h"
#include "battle/match_opponent.h"
#include "daily/every_task_logic.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "dressup/role_body.h"
#include "pictures/texture_tool.h"
#include "platform/core/runtime_sprites.h"
#include "platform/core/binder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "services/sdk_view.h"
#include "platform/core/world.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/click_eff_view.h"
#include "shell/prompt_box_view.h"
#include "shell/show_text.h"
#include "shell/global.h"
#include "shell/number_scroller.h"
#include "shell/utils.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

// The model prefab goes into an empty placeholder of the screen's own prefab.
RoleBody* PlaceModel(Node* slot) {
  if (!slot) return nullptr;
  Node* model = InstantiatePrefab("Prefabs/RoleBody", slot);
  RoleBody* body = model ? model->GetComponent<RoleBody>() : nullptr;
  if (!body) Log::Error("FightView: the model girl's prefab cannot be placed");
  return body;
}

}  // namespace

void FightView::Bind(Binder& b) {
  BG = b.Get<Image>("BG");
  imgMask = b.Node("imgMask");
  DesBoard = b.Node("DesBoard");
  textTime = b.Get<Text>("DesBoard/textTime");
  PlayerTrans = b.Node("Stage/PlayerTrans");
  CompetitorTrans = b.Node("Stage/CompetitorTrans");
  PlayerParent = b.Node("Stage/PlayerTrans/PlayerParent");
  CompetitorParent = b.Node("Stage/CompetitorTrans/CompetitorParent");
  // Results dropped in this method, here and for the heads, model slots and number scrollers,
  // belong to parts that later code finds again by child name or component.
  b.Node("Stage/PlayerTrans/PlayerParent/WinImg");
  b.Node("Stage/CompetitorTrans/CompetitorParent/WinImg");
  b.Node("Stage/PlayerTrans/Head");
  b.Node("Stage/CompetitorTrans/Head");
  playerHead = b.Get<Image>("Stage/PlayerTrans/Head/playerHead");
  competitorHead = b.Get<Image>("Stage/CompetitorTrans/Head/competitorHead");
  playerName = b.Get<Text>("Stage/PlayerTrans/Head/playerName");
  competitorName = b.Get<Text>("Stage/CompetitorTrans/Head/competitorName");
  b.Node("Stage/PlayerTrans/PlayerParent/Player");
  b.Node("Stage/CompetitorTrans/CompetitorParent/Competitor");
  PlayerWinEffect = b.Node("Stage/PlayerTrans/PlayerParent/PlayerWinEffect");
  CompetitorWinEffect = b.Node("Stage/CompetitorTrans/CompetitorParent/CompetitorWinEffect");
  Bottom = b.Node("Bottom");
  textScroeLeft = b.Get<Text>("Bottom/textScroeLeft");
  textScoreRight = b.Get<Text>("Bottom/textScoreRight");
  b.Get<NumberScroller>("Bottom/textScroeLeft");
  b.Get<NumberScroller>("Bottom/textScoreRight");
  Line = b.Node("Line");
  Photo = b.Node("Photo");
  btnPhoto = b.Get<Button>("Photo/btnPhoto");
  btnHome = b.Get<Button>("Photo/btnHome");
  btnShare = b.Get<Button>("Photo/btnShare");
  resultAnim = b.Get<Animator>("resultAnim");
  Picture = b.Node("Picture");
  imgPicture = b.Get<Image>("Picture/imgPicture");
  photoAnim = b.Get<Animator>("Picture");
  imgScreenLight = b.Get<Image>("imgScreenLight");
}

void FightView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (_canvas) _canvas->sortingOrder = 300;
  // The null checks let Init run again without placing a second model in the slot.
  if (!Player && PlayerParent) Player = PlaceModel(PlayerParent->FindChild("Player"));
  if (!Competitor && CompetitorParent) Competitor = PlaceModel(CompetitorParent->FindChild("Competitor"));
  for (Node* n : {CompetitorTrans, PlayerTrans, Picture, Line}) SetShown(n, false);
}

void FightView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnHome, [this] { OnClickHome(); }, true);
  ButtonExtension::AddListener(
      btnPhoto, [this] { OnClickPhoto(); }, true);
  ButtonExtension::AddListener(
      btnShare, [this] { OnClickShare(); }, true);
}

void FightView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // Only FightViewData starts a battle. Null data with a battle already received returns before
  // any reset, so timers, scores and phase stay as they are.
  if (auto d = std::dynamic_pointer_cast<FightViewData>(data)) {
    receiveData = d;
  } else if (data || !receiveData) {
    Log::Error("FightView: opened without an outfit");
    return;
  } else {
    return;  // a pop-up above closed: the battle goes on where it was
  }
  if (!receiveData->playerRoleData) {
    Log::Error("FightView: opened without an outfit; the model wears the default");
    // The default is stored in receiveData itself because the later phases dereference
    // playerRoleData without checking it. With no default either, the battle does not start.
    receiveData->playerRoleData = GameDataTool::GetDefaultRoleBodyData(0.9f);
    if (!receiveData->playerRoleData) return;
  }
  CancelAllOf(this);
  // ShowMatchComptitor takes a non-zero id to mean the countdown is running, so a stale one would
  // keep a new battle from counting.
  countdown_ = 0;
  revealDone_ = false;
  RestorePoses();
  HideScreensBelow();
  if (BG && !receiveData->bgSprite.empty()) BG->sprite = receiveData->bgSprite;
  if (resultAnim) resultAnim->Play("stay");
  // curTime is the moment the countdown ends, not the present time; UpdateTime measures what is
  // left against it.
  curTime = Utils::GetNowTime().AddSeconds(static_cast<int64_t>(waitSecond));
  PlayerInfoData me = Storage::GetPlayerInfoData();
  // The rival on the stage is the one the matching show fixed, the one the result names too; a
  // battle opened without a matching show draws a face and a name.
  const bool matched = Storage::HasKey("PK_Rival_AvatarName");
  if (auto* heads = Global::GetData<HeadConfig>()) {
    if (playerHead) playerHead->sprite = heads->GetHead(me.playIconID);
    if (competitorHead)
      competitorHead->sprite =
          matched ? heads->GetHead(MatchOpponent::StoredRivalHead()) : heads->RandHead(me.playIconID);
  }
  if (playerName) playerName->text = me.playerName;
  if (competitorName) {
    if (matched)
      competitorName->text = MatchOpponent::StoredRivalName();
    else if (auto* names = Global::GetData<GirlNameConfig>())
      competitorName->text = names->GetOneRandomName();
  }
  isPlayerWin = false;
  playerScore = comptitorScore = 0;
  // OnPhoto hides the heads and names, so a new battle has to bring them back itself.
  for (Node* side : {PlayerTrans, CompetitorTrans})
    if (Node* head = side ? side->FindChild("Head") : nullptr) head->SetActive(true);
  SetShown(playerName, true);
  SetShown(competitorName, true);
  SetShown(btnPhoto, false);
  SetShown(btnShare, false);
  SetShown(imgScreenLight, false);
  for (Node* n : {PlayerWinEffect, CompetitorWinEffect}) SetShown(n, false);
  for (Node* parent : {PlayerParent, CompetitorParent}) SetShown(parent ? parent->FindChild("WinImg") : nullptr, false);
  curstatu = PKStatu::匹配对手;
  ShowUI();
}

void FightView::SetStageMask(bool on) {
  // The mask dims the backdrop by its tint: one full-screen picture fewer to draw each frame.
  SetShown(imgMask, on);
  if (BG) BG->color = on ? StageMaskTint : Color{1, 1, 1, 1};
}

// Enters the phase already stored in curstatu, so callers set that first. Phases have side
// effects, such as scoring or pushing a screen, so this is not a harmless redraw.
void FightView::ShowUI() {
  switch (curstatu) {
    case PKStatu::匹配对手:
      ShowMatchComptitor();
      break;
    case PKStatu::打分:
      ShopPK();
      break;
    case PKStatu::结算:
      ShowResult();
      break;
    case PKStatu::合影:
      ShowPhoto();
      break;
    default:
      break;
  }
}

void FightView::ShowMatchComptitor() {
  SetStageMask(false);
  SetShown(Bottom, false);
  SetShown(Photo, false);
  SetShown(Competitor, false);
  SetShown(DesBoard, true);
  SetShown(PlayerTrans, true);
  // The model gets a clone, which keeps its outfit apart from the one in receiveData that
  // AssignScore judges later.
  if (Player)
    Player->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::CloneRoleBodyData(*receiveData->playerRoleData)));
  if (countdown_) return;  // already counting
  // The first update runs at once so the text is current straight away. If the time is already up
  // it moves on to 打分 (scoring) by itself, and the check below then keeps a timer from starting
  // and entering that phase again.
  UpdateTime();
  if (curstatu == PKStatu::匹配对手) countdown_ = Every(this, 0.1, 0.1, [this] { UpdateTime(); });
}

void FightView::UpdateTime() {
  std::optional<std::string> left = Utils::Offset_Time(Utils::GetNowTime(), curTime, 2);
  if (textTime) textTime->text = left.value_or("");
  // No value and an empty string both mean the time is up. The timer is cancelled before ShowUI so
  // that scoring is entered once.
  if (left && !left->empty()) return;
  CancelTask(countdown_);
  curstatu = PKStatu::打分;
  ShowUI();
}

// Settles the whole outcome before anything is revealed; the animations only play back these
// numbers. It also adds task progress, so a second call in one battle would count twice.
void FightView::AssignScore() {
  static const std::vector<GoodsType> none;
  if (!Global::CTD) Log::Error("FightView: no battle theme; nothing is wanted");
  const std::vector<GoodsType>& wanted = Global::CTD ? Global::CTD->GetTypeList() : none;
  lastScore = DecideBattle(wanted, *receiveData->playerRoleData, BattleLinks::CurrentLevel());
  isPlayerWin = lastScore.isPlayerWin;
  playerScore = lastScore.playerScore;
  comptitorScore = lastScore.comptitorScore;
  // The rival is dressed to suit the outcome already decided, working from a clone so that the
  // player's own outfit is not altered.
  if (Competitor) {
    RoleBodyDataPtr copy = GameDataTool::CloneRoleBodyData(*receiveData->playerRoleData);
    Competitor->ByIsWinRandomCompetitorDressUp(isPlayerWin, *copy);
  }
  if (playerScore > 85) EveryTaskLogic::AddTaskProgress(int(EveryTaskID::评分85分), 1);
  if (isPlayerWin) EveryTaskLogic::AddTaskProgress(int(EveryTaskID::赢7次), 1);
}

// Picks the part the middle reveal step flies from. An id above 0 counts as worn, and Top wins
// over Dress: Top 0 with Dress 12 gives Dress, while both at 0 give the fallback.
GoodsType FightView::MiddlePart(RoleBodyData& outfit, GoodsType fallback) {
  if (outfit.dicBodyID().Get(GoodsType::Top) > 0) return GoodsType::Top;
  if (outfit.dicBodyID().Get(GoodsType::Dress) > 0) return GoodsType::Dress;
  return fallback;
}

void FightView::ShopPK() {
  SetStageMask(true);
  SetShown(Bottom, true);
  SetShown(Line, true);
  SetShown(Competitor, true);
  SetShown(CompetitorTrans, true);
  SetShown(DesBoard, false);
  SetShown(Photo, false);
  // The default look has to go on before AssignScore, which then dresses the rival for the
  // outcome; the other way round it would replace that outfit.
  if (Competitor)
    if (RoleBodyDataPtr body = GameDataTool::GetDefaultRoleBodyData(0.9f))
      Competitor->ReView(std::make_shared<RoleBodyViewData>(body));
  AssignScore();
  if (textScroeLeft) textScroeLeft->text = "0";
  if (textScoreRight) textScoreRight->text = "0";
  playerParts_ = {GoodsType::Hair, MiddlePart(*receiveData->playerRoleData, GoodsType::Dress), GoodsType::Shoes};
  Reveal(Player, textScroeLeft, playerParts_, RevealSteps(playerScore), false);
}

// Books three reveals 1.5 s apart. The steps are running totals, not gains: {20, 50, 80} counts 0
// to 20 at once, 20 to 50 after 1.5 s and 50 to 80 after 3 s. The lambda copies its part and
// numbers because the arrays are references that may be gone when it runs.
void FightView::Reveal(RoleBody* model, Text* target, const std::array<GoodsType, 3>& parts,
                       const std::array<int, 3>& steps, bool rivalSide) {
  for (int i = 0; i < 3; ++i) {
    int from = i == 0 ? 0 : steps[i - 1];
    After(this, i * 1.5, [this, model, target, part = parts[i], from, to = steps[i], last = i == 2, rivalSide] {
      PlayBattleSound(Audio::购买音效);
      Node* into = target ? target->node() : nullptr;
      // Even with nothing to fly the step must reach RevealArrived, since the last one is what
      // moves the battle on.
      if (!model || !into || !model->GetRolePart(part)) {
        RevealArrived(target, from, to, last, rivalSide);  // nothing to fly: count at once
        return;
      }
      model->ShowRoleStarEffOnPart(part);
      Handle<FightView> self(this);
      Handle<Text> text(target);
      model->ShowRoleScoreEffOnPart(part, into, [self, text, from, to, last, rivalSide] {
        if (FightView* v = self.Get()) v->RevealArrived(text.Get(), from, to, last, rivalSide);
      });
    });
  }
}

// Counts the score up to its new total and runs done when the count ends. After the player's last
// step done starts the rival's side; after the rival's last step it books the winner's animation
// and the result screen.
void FightView::RevealArrived(Text* target, int from, int to, bool last, bool rivalSide) {
  Handle<AudioSource> sound(PlayBattleSound(Audio::计分音效));
  auto done = [this, sound, last, rivalSide] {
    if (Global::A && sound) Global::A->CollectSound(sound.Get());
    if (!last) return;
    if (!rivalSide) {
      RivalSide();
      return;
    }
    revealDone_ = true;
    // Both delays run from this moment, so the result screen comes 4 s after the winner's
    // animation starts.
    After(this, 1.0, [this] { ShowWinnerAnim(); });
    After(this, 5.0, [this] {
      curstatu = PKStatu::结算;
      ShowUI();
    });
  };
  // Without a scroller the total is written directly and done is called here, so the chain never
  // waits for an animation that does not exist.
  NumberScroller* scroller = target ? target->node()->GetComponent<NumberScroller>() : nullptr;
  if (!scroller) {
    if (target) target->text = std::to_string(to);
    done();
    return;
  }
  scroller->startNumber = from;
  scroller->endNumber = to;
  scroller->StartAnim(done);
}

void FightView::RivalSide() {
  RoleBodyData* rival = Competitor && Competitor->Data ? Competitor->Data.get() : nullptr;
  // Read from what the rival wears now, after AssignScore dressed it, so its middle part can
  // differ from the player's; that one is only the fallback.
  GoodsType middle = rival ? MiddlePart(*rival, playerParts_[1]) : playerParts_[1];
  Reveal(Competitor, textScoreRight, {GoodsType::Hair, middle, GoodsType::Shoes}, RevealSteps(comptitorScore), true);
}

void FightView::ShowWinnerAnim() {
  SetShown(Bottom, false);
  SetShown(Line, false);
  PlayBattleSound(Audio::pk胜利音效);
  Node* winner = isPlayerWin ? PlayerTrans : CompetitorTrans;
  Node* loser = isPlayerWin ? CompetitorTrans : PlayerTrans;
  Node* winEffect = isPlayerWin ? PlayerWinEffect : CompetitorWinEffect;
  RoleBody* winnerModel = isPlayerWin ? Player : Competitor;
  Node* winnerParent = isPlayerWin ? PlayerParent : CompetitorParent;
  if (!winner || !loser) return;
  winner->SetSiblingIndex(3);
  // Both sides shift the same way along x. If the player wins, the player moves by +240 and the
  // rival by +60; if the rival wins, the signs turn. These are offsets from the current position,
  // so without RestorePoses in Open they would add up from battle to battle.
  Vec3 by = isPlayerWin ? Vec3{240, 100, 0} : Vec3{-240, 100, 0};
  Handle<Node> effect(winEffect);
  Handle<RoleBody> model(winnerModel);
  DOLocalMove(winner, winner->LocalPosition() + by, 1.0).SetTarget(this).OnComplete([effect, model] {
    if (Node* e = effect.Get()) e->SetActive(true);
    if (RoleBody* m = model.Get()) m->ShowRoleStarEffOnPart(GoodsType::Body);
  });
  DOScale(winner, 1.1f, 1.0).SetTarget(this);
  SetShown(winnerParent ? winnerParent->FindChild("WinImg") : nullptr, true);
  Vec3 loserBy = isPlayerWin ? Vec3{60, -40, 0} : Vec3{-60, -40, 0};
  DOLocalMove(loser, loser->LocalPosition() + loserBy, 1.0).SetTarget(this);
  DOScale(loser, 0.9f, 1.0).SetTarget(this);
}

void FightView::ShowResult() {
  auto d = std::make_shared<FightResultViewData>();
  d->myScore = playerScore;
  d->herScore = comptitorScore;
  Handle<FightView> self(this);
  // The photo phase waits for this callback; pushing the result screen does not change curstatu by
  // itself.
  d->callback = [self] {
    if (FightView* v = self.Get()) {
      v->curstatu = PKStatu::合影;
      v->ShowUI();
    }
  };
  if (Global::VM) Global::VM->PushView<FightResultView>(d);
}

void FightView::ShowPhoto() {
  SetStageMask(false);
  if (Node* winner = isPlayerWin ? PlayerTrans : CompetitorTrans) winner->SetAsLastSibling();
  if (resultAnim) resultAnim->Play(isPlayerWin ? "win" : "fail");
  SetShown(Bottom, false);
  SetShown(Line, false);
  SetShown(DesBoard, false);
  SetShown(Competitor, true);
  SetShown(Photo, true);
  // The photo panel offers the photo in this phase; sharing waits for a print.
  SetShown(btnPhoto, true);
  if (BattleLinks::CurrentLevel() == 3 && Global::VM) Global::VM->PushView("ReputationView");
}

void FightView::OnClickPhoto() {
  if (curstatu != PKStatu::合影 || photoBusy_) return;
  Handle<FightView> self(this);
  auto askAgain = [] {
    auto d = std::make_shared<PromptBoxViewData>();
    d->Content = FormatText("10079");
    d->btn1Text = FormatText("10058");
    d->btn1Color = popBtnColorType::blue;
    d->isOneBtn = true;
    d->isShowClose = false;
    d->Callback = [](const std::string&) {};
    if (Global::VM) Global::VM->PushView(std::string("PromptBoxView"), d);
  };
  // The photo can start from the return value or later from the granted callback. OnPhoto
  // therefore repeats the phase and busy checks, as either may have changed by then.
  bool held = Utils::GetAndroidPermission("android.permission.WRITE_EXTERNAL_STORAGE",
                                          [self, askAgain](AndroidPermissionStute s) {
                                            if (s == AndroidPermissionStute::Stute_Granted) {
                                              if (FightView* v = self.Get()) v->OnPhoto();
                                            } else if (s == AndroidPermissionStute::Stute_DeniedAndNeverAgain) {
                                              askAgain();
                                            }
                                          });
  if (held)
    OnPhoto();
  else
    askAgain();
}

// Clears badges, effects, panels, heads and names off the stage, flashes the light and takes the
// screenshot. photoBusy_ stays set from here until OnPhotoTaken, which puts the stage back, so a
// second press in between does nothing.
void FightView::OnPhoto() {
  if (curstatu != PKStatu::合影 || photoBusy_) return;
  photoBusy_ = true;
  for (Node* parent : {PlayerParent, CompetitorParent}) SetShown(parent ? parent->FindChild("WinImg") : nullptr, false);
  for (Node* n : {PlayerWinEffect, CompetitorWinEffect, Bottom, Photo}) SetShown(n, false);
  if (ViewBase* overlay = Global::VM ? Global::VM->GetView(std::string("ClickEffView")) : nullptr)
    if (auto* eff = overlay->node()->GetComponent<ScreenClickEffect>()) eff->ClearAllClickEffObj();
  for (Node* side : {PlayerTrans, CompetitorTrans}) SetShown(side ? side->FindChild("Head") : nullptr, false);
  SetShown(playerName, false);
  SetShown(competitorName, false);
  // Saved before capture moves the player, and handed through the callbacks to OnPhotoTaken to be
  // put back.
  Vec3 pos = PlayerTrans ? PlayerTrans->LocalPosition() : Vec3{};
  Vec3 scale = PlayerTrans ? PlayerTrans->LocalScale() : Vec3{1, 1, 1};
  if (Global::A) Global::A->PlaySound(Audio(15));
  if (Global::SDK) Global::SDK->TakePhoto();
  Handle<FightView> self(this);
  auto capture = [self, pos, scale] {
    FightView* v = self.Get();
    if (!v) return;
    // The picture shows the player alone, centred on x = 0 and at scale 1, whoever won.
    SetShown(v->Player ? v->Player->node() : nullptr, true);
    SetShown(v->Competitor ? v->Competitor->node() : nullptr, false);
    if (v->PlayerTrans) {
      v->PlayerTrans->SetLocalPosition({0, pos.y, pos.z});
      v->PlayerTrans->SetLocalScale({1, 1, 1});
    }
    TextureTool::getInstance().ScreenshotStart(
        [self, pos, scale](const std::string& path, const std::vector<uint8_t>* bytes) {
          if (FightView* w = self.Get()) w->OnPhotoTaken(path, bytes, pos, scale);
        });
  };
  if (Node* light = imgScreenLight ? imgScreenLight->node() : nullptr) {
    SetShown(light, true);
    imgScreenLight->color.a = 0;
    // Two yoyo loops fade the light from 0 to 1 and back in 0.4 s. The capture runs on completion,
    // when the light is transparent again and cannot whiten the picture.
    DOFade(imgScreenLight, 1.0f, 0.2).SetLoops(2, LoopType::Yoyo).SetTarget(light).OnComplete(capture);
  } else {
    capture();
  }
}

void FightView::OnPhotoTaken(const std::string& path, const std::vector<uint8_t>* bytes, Vec3 pos, Vec3 scale) {
  // Released before anything can fail, so that the photo button works again when no print could be
  // made.
  photoBusy_ = false;
  _photoFilePath = path;
  _photoFileBytes = bytes ? *bytes : std::vector<uint8_t>{};
  SetShown(Competitor ? Competitor->node() : nullptr, true);
  if (PlayerTrans) {
    PlayerTrans->SetLocalPosition(pos);
    PlayerTrans->SetLocalScale(scale);
  }
  SetShown(isPlayerWin ? PlayerWinEffect : CompetitorWinEffect, true);
  for (Node* side : {PlayerTrans, CompetitorTrans}) SetShown(side ? side->FindChild("Head") : nullptr, true);
  SetShown(playerName, true);
  SetShown(competitorName, true);
  SetShown(imgScreenLight, false);
  std::optional<std::string> sprite = bytes ? TextureTool::getInstance().GetSpriteByFiLeBytes(*bytes) : std::nullopt;
  if (!sprite || !imgPicture) {
    // No print: the panel comes back with the photo button, so the player is never left
    // without a way on.
    _photoFilePath.clear();
    SetShown(Photo, true);
    SetShown(btnPhoto, true);
    return;
  }
  SetShown(Picture, true);
  imgPicture->sprite = *sprite;
  // The print's native size: the picture's own pixels (a registered picture, not a file).
  Node* print = imgPicture->node();
  // The frame's size is measured once, before SetRectSize below replaces it with the picture's
  // size. A later photo would otherwise measure the previous print.
  if (!printWindowKnown_) {
    printWindow_ = print->RectSize();
    printWindowKnown_ = true;
  }
  print->SetLocalScale({1, 1, 1});
  if (Vec2 size; RuntimeSprites::Size(*sprite, size)) print->SetRectSize(size);
  TextureTool::SetPhotoNewScale(imgPicture);
  // The print sits in its frame's window: the screen-sized scale shrinks to fit it, keeping
  // the picture's shape.
  Vec2 shown{print->RectSize().x * print->LocalScale().x, print->RectSize().y * print->LocalScale().y};
  if (shown.x > 0 && shown.y > 0) {
    // The tighter side decides: a 1200 x 1000 print in a 600 x 800 window gives min(0.5, 0.8) =
    // 0.5, so it is shown at 600 x 500. A print that already fits is not enlarged.
    float fit = std::min(printWindow_.x / shown.x, printWindow_.y / shown.y);
    Vec3 sc = print->LocalScale();
    if (fit < 1) print->SetLocalScale({sc.x * fit, sc.y * fit, sc.z});
  }
  float length = 0;
  if (photoAnim) {
    photoAnim->Play("photo");
    length = photoAnim->ClipLength("photo");
  }
  Handle<FightView> self(this);
  // Waits for the print's animation, then returns the panel with sharing in place of the photo
  // button. Without an animator the length is 0 and the buttons still come back.
  Engine::Current()->GetScheduler().Delay(GetID(), length, [self] {
    FightView* v = self.Get();
    if (!v) return;
    SetShown(v->Photo, true);
    SetShown(v->btnPhoto, false);
    SetShown(v->btnShare, true);
    Node* winner = v->isPlayerWin ? v->PlayerParent : v->CompetitorParent;
    SetShown(winner ? winner->FindChild("WinImg") : nullptr, true);
  });
  TextureTool::getInstance().SaveImageAndUpdate(path, nullptr);
}

void FightView::OnClickShare() {
  // The path is empty until a photo succeeds, and OnPhotoTaken clears it again when no print could
  // be made.
  if (_photoFilePath.empty()) return;
  SetShown(Photo, false);
  Handle<FightView> self(this);
  TextureTool::getInstance().ShareImage(_photoFilePath, [self] {
    if (FightView* v = self.Get()) SetShown(v->Photo, true);
  });
}

void FightView::OnClickHome() {
  if (curstatu != PKStatu::合影) return;
  // The scores are copied because the interstitial's callback runs after Close and must not depend
  // on the view.
  int mine = playerScore, hers = comptitorScore;
  ShowScreensBelow();
  BattleLinks::OpenMap();
  Close();
  if (Global::VM) Global::VM->CloseView("DressUpView");
  BattleLinks::ShowHomeInterstitial([mine, hers] {
    // Only a strictly higher score unlocks the next level: 80 against 79 does, 80 against 80
    // counts as a loss.
    if (hers < mine)
      BattleLinks::UnlockNextLevel();
    else
      BattleLinks::LoseCurrLevel();
  });
}

// The first call records where both sides stand and later calls put them back there. It must
// therefore run before ShowWinnerAnim ever moves them, which Open ensures by calling it ahead of
// the phases.
void FightView::RestorePoses() {
  if (!PlayerTrans || !CompetitorTrans) return;
  if (!posesKept_) {
    playerPose_ = {PlayerTrans->LocalPosition(), PlayerTrans->LocalScale(), PlayerTrans->SiblingIndex()};
    rivalPose_ = {CompetitorTrans->LocalPosition(), CompetitorTrans->LocalScale(), CompetitorTrans->SiblingIndex()};
    posesKept_ = true;
    return;
  }
  for (auto [n, p] : {std::pair{PlayerTrans, playerPose_}, std::pair{CompetitorTrans, rivalPose_}}) {
    n->SetLocalPosition(p.position);
    n->SetLocalScale(p.scale);
    n->SetSiblingIndex(p.sibling);
  }
}

void FightView::Close() {
  // Pending tasks go first so that no booked reveal or phase change fires on a closed view; the
  // tweens on the view and both sides follow.
  CancelAllOf(this);
  countdown_ = 0;
  DOKill(this);
  if (Tweens* t = Tweens::Current()) {
    for (Node* n : {PlayerTrans, CompetitorTrans}) t->KillAll(n);
  }
  ShowScreensBelow();
  ViewBase::Close();
  // The same four nodes that Init hides, so a reopened view starts from the same stage and each
  // phase shows what it needs.
  for (Node* n : {CompetitorTrans, PlayerTrans, Picture, Line}) SetShown(n, false);
}

RR_REGISTER_COMPONENT(FightView);

}  // namespace rr
