/*
 * Runs a prize wheel from opening to payout. Bind collects the slots under the board, and Open
 * fills them from the prize table and puts the wheel at rest. Spin settles the prize before the
 * board moves, so the animation merely turns to the matching slot, and its end leads to Payout.
 * The flag startRotate is set for that stretch and keeps both buttons from acting, while the lucky
 * counter lives in Storage.
 */
#include "daily/turn_table_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "services/sdk_view.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/reward_item_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
constexpr const char* kLuckyKey = "Turntable_Lucky_Percent_Count";
// std::fmod keeps the sign of its input, so -450 gives -90 and needs the extra turn to become 270.
float Degrees360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}
void Play(Animator* a, const char* state) {
  if (a) a->Play(state);
}
}  // namespace

void TurnTableItem::Awake() {
  Vec3 r = node()->LocalEulerAngles();
  itemAngle = {Degrees360(r.x), Degrees360(r.y), Degrees360(r.z)};
  if (Node* n = node()->FindChild("txtNum")) txtNum = n->GetComponent<Text>();
  iconFrame = node()->FindChild("iconFrame");
  if (Node* n = node()->Find("iconFrame/imgIcon")) imgIcon = n->GetComponent<Image>();
}

// Null hides the slot and clears itemdata as well, so Spin passes over it when it looks for the
// winner.
void TurnTableItem::SetData(const TurnTableData* data) {
  itemdata = data;
  node()->SetActive(data != nullptr);
  if (!data) return;
  if (txtNum) txtNum->text = std::to_string(data->productnum);
  if (imgIcon && iconFrame) {
    imgIcon->sprite = data->producticon;
    // The native size must be set before it is read, or the scale would come from the previous
    // icon. The smaller ratio keeps the whole icon inside the frame: 200x100 in a 100x100 frame
    // gives min(0.5, 1) = 0.5.
    imgIcon->SetNativeSize();
    Vec2 size = imgIcon->node()->SizeDelta();
    Vec2 frame = iconFrame->SizeDelta();
    float fit = size.x > 0 && size.y > 0 ? std::min(frame.x / size.x, frame.y / size.y) : 1.0f;
    imgIcon->node()->SetLocalScale({fit, fit, 1});
  }
}

int TurnTableView::LuckyCount() {
  int n = Storage::GetInt(kLuckyKey, 0);
  if (n < 0 || n > MAX_Lucky_Percent) {
    Log::Error("TurnTableView: stored lucky count " + std::to_string(n) + " is outside 0.." +
               std::to_string(MAX_Lucky_Percent));
    // The clamped value is written back, so a stored 7 becomes 5 and is not reported again on the
    // next read.
    n = std::clamp(n, 0, MAX_Lucky_Percent);
    Storage::SetInt(kLuckyKey, n);
  }
  return n;
}

void TurnTableView::Bind(Binder& b) {
  board = b.Node("BG/board");
  // Emptied first so that binding again does not list a slot twice.
  itemCache.clear();
  if (board)
    for (size_t i = 0; i < board->ChildCount(); ++i)
      if (auto* item = board->Child(i)->GetComponent<TurnTableItem>()) itemCache.push_back(item);
  if (itemCache.empty()) b.Get<TurnTableItem>("BG/board/0");
  arrowAnim = b.Get<Animator>("BG/arrow");
  lightAnim = b.Get<Animator>("BG/light");
  ribbon = b.Get<ParticleEffect>("ribbon");
  rotateEff = b.Node("BG/rotateEff");
  imgLuckyFill = b.Get<Image>("BG/lucky/imgFill");
  txtLucky = b.Get<Text>("BG/lucky/txtLucky");
  btnSpin = b.Node("BG/btnSpin");
  b.Get<Button>("BG/btnSpin");
  goVideo = b.Node("BG/btnSpin/goVideo");
  btnBack = b.Node("btnBack");
  b.Get<Button>("btnBack");
}

void TurnTableView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnSpin), [this] { OnClickSpin(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnBack), [this] { OnClickBack(); }, true);
}

void TurnTableView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  const TurnTableConfig* table = Global::GetData<TurnTableConfig>();
  // The slot count is the number of prizes asked for. With ten rows and eight slots, two rows
  // drawn at random are left out of this opening.
  dataCache = table ? table->GetCache(static_cast<int>(itemCache.size())) : std::vector<const TurnTableData*>{};
  if (!table)
    Log::Error("TurnTableView: the wheel table is not loaded");
  else if (dataCache.size() < itemCache.size())
    Log::Error("TurnTableView: the wheel table has " + std::to_string(dataCache.size()) + " prizes for " +
               std::to_string(itemCache.size()) + " slots; the empty slots stay hidden");
  if (table && std::all_of(dataCache.begin(), dataCache.end(), [](const TurnTableData* d) { return d->weight <= 0; }))
    Log::Error("TurnTableView: every prize on the wheel weighs 0; the first one always wins");
  for (size_t i = 0; i < itemCache.size(); ++i) itemCache[i]->SetData(i < dataCache.size() ? dataCache[i] : nullptr);
  resultItem = nullptr;
  startRotate = false;
  if (board) board->SetLocalEulerAngles({0, 0, 0});
  FreshBtn();
  FreshLucky();
  Play(lightAnim, "Eff_zhuanpan_light01");
  if (ribbon) ribbon->Stop();
  Play(arrowAnim, "Arrow");
  Show(rotateEff, false);
}

void TurnTableView::FreshBtn() {
  Show(goVideo, Storage::GetInt("Table_Free", 0) != 1);
  EventHub::FreshMenuUI.Invoke();
}

void TurnTableView::FreshLucky() {
  int n = std::min(LuckyCount(), MAX_Lucky_Percent);
  if (imgLuckyFill) imgLuckyFill->fillAmount = float(n) / float(MAX_Lucky_Percent);
  if (txtLucky) txtLucky->text = std::to_string(n) + "/" + std::to_string(MAX_Lucky_Percent);
}

void TurnTableView::OnClickSpin() {
  if (startRotate) return;
  if (Storage::GetInt("Table_Free", 0) == 1) {
    // Cleared before the spin starts, so one flag pays for one spin.
    Storage::SetInt("Table_Free", 0);
    FreshBtn();
    Spin();
    return;
  }
  if (!Global::SDK) return;
  Handle<TurnTableView> self(this);
  Global::SDK->ShowReward(
      [self](bool ok) {
        // The answer may come after the screen is gone or while another spin is running, so both
        // are checked here.
        if (self && ok && !self->startRotate) self->Spin();
      },
      "转盘");
}

void TurnTableView::Spin() {
  if (Global::A) Global::A->PlaySound(Audio::Turntable);
  Play(arrowAnim, "Arrow_yoyo");
  Play(lightAnim, "Eff_zhuanpan_light02");
  Show(rotateEff, true);
  if (rotateEff)
    if (auto* fx = rotateEff->GetComponent<ParticleEffect>()) fx->Play();

  const TurnTableData* prize = TurnTableConfig::RandItem(dataCache);
  // At a full counter the drawn prize is replaced by the one with id 1. The count goes from 0 to 5
  // over five misses, so the sixth spin is the forced one.
  if (LuckyCount() > MAX_Lucky_Percent - 1) {
    const TurnTableConfig* table = Global::GetData<TurnTableConfig>();
    prize = table ? table->GetItemByID(1) : nullptr;
  }
  resultItem = nullptr;
  for (TurnTableItem* item : itemCache)
    if (prize && item->itemdata && item->itemdata->productid == prize->productid) {
      resultItem = item;
      break;
    }
  // With no slot to land on, the effects return to rest and startRotate stays false, so the
  // buttons keep working and nothing is paid.
  if (!resultItem || !board) {
    Log::Error("转盘没有找到获奖物品");
    Play(lightAnim, "Eff_zhuanpan_light01");
    Show(rotateEff, false);
    Play(arrowAnim, "Arrow");
    return;
  }
  startRotate = true;
  Vec3 a = resultItem->itemAngle;
  Handle<TurnTableView> self(this);
  board->SetLocalEulerAngles({0, 0, 0});
  // Five turns of 0.5 s, then a last move of 0.5 s that also undoes the slot's own angle: a slot
  // at z = 90 gives -450, a full turn plus -90, so slot and board add up to 0. The effects stop at
  // 3 s and the payout comes 1 s later.
  NewSequence()
      .Append(DORotate(board, {0, 0, -360}, 0.5, RotateMode::FastBeyond360)
                  .SetEase(Ease::Linear)
                  .SetLoops(5, LoopType::Restart))
      .Append(DORotate(board, {-a.x, -a.y, -360 - a.z}, 0.5, RotateMode::FastBeyond360).SetEase(Ease::Linear))
      .AppendCallback([self] {
        if (!self) return;
        Play(self->lightAnim, "Eff_zhuanpan_light01");
        if (self->rotateEff)
          if (auto* fx = self->rotateEff->GetComponent<ParticleEffect>()) fx->Stop();
        Show(self->rotateEff, false);
        Play(self->arrowAnim, "Arrow");
      })
      .AppendInterval(1.0)
      .AppendCallback([self, prize] {
        if (self) self->Payout(prize);
      })
      .SetTarget(board);
  if (Global::SDK) Global::SDK->Turntable();
}

void TurnTableView::Payout(const TurnTableData* prize) {
  startRotate = false;
  auto popup = std::make_shared<RewardItemViewData>();
  popup->ID = prize->productitem;
  popup->Count = prize->productnum;
  popup->OkCallBack = [] {};
  if (Global::VM) Global::VM->PushView(std::string("RewardItemView"), popup);
  MenuView::ShowFlyItem(prize->productitem, prize->productnum, nullptr);
  if (ribbon) ribbon->Play();
  // Winning id 1 empties the counter; another prize adds one, up to the cap. FreshLucky reads
  // Storage, so it has to come after this write.
  Storage::SetInt(kLuckyKey, prize->productid == 1 ? 0 : std::min(LuckyCount() + 1, MAX_Lucky_Percent));
  FreshLucky();
}

void TurnTableView::OnClickBack() {
  // Leaving is refused during a spin because the payout is still to come, and it is dropped if the
  // screen no longer exists.
  if (startRotate) return;
  if (Global::SDK) Global::SDK->ShowInterstitial([](IvPlayEvent) {}, AdDes::转盘界面返回主菜单时, 1);
  Close();
}

RR_REGISTER_COMPONENT(TurnTableItem);
RR_REGISTER_COMPONENT(TurnTableView);

}  // namespace rr
