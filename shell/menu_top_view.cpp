/*
 * Drives the top bar with its currency counters, player head, back button and reward flights.
 * SetStatu picks which parts show and slides the bar through PlayTopAnim; currency events reach
 * the counters through NumAnim. A flight goes from ShowFlyItem, through the slide-in, to
 * FlyWhenTheBarIsIn, then LandFlight, which credits the item, and EndFlight, and is tracked by its
 * slot number in flights_. FinishFlight closes the count opened by ShowFlyItem, so each path must
 * reach it once. While that count is above zero, the head and currency buttons may be locked.
 */
#include "shell/menu_top_view.h"

#include <charconv>

#include "data/shell_tables.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/effect_view.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/menu_vip_state.h"
#include "shell/num_show_anim.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {

constexpr double kSlideSeconds = 0.2;
constexpr double kCountUpSeconds = 0.4;

}  // namespace

void MenuTopView::BindParts(Binder& b, const std::string& p) {
  rectTop = b.Node(p + "rectTop");
  m_ImgNormalBg = b.Get<Image>(p + "rectTop/m_ImgNormalBg");
  Back = b.Node(p + "rectTop/Back");
  btnBack = b.Get<Button>(p + "rectTop/Back/btnBack");
  Head = b.Node(p + "rectTop/Head");
  btnHead = b.Get<Button>(p + "rectTop/Head/btnHead");
  headIcon = b.Get<Image>(p + "rectTop/Head/btnHead/headIcon");
  imgVipBorder = b.Get<Image>(p + "rectTop/Head/btnHead/imgVipBorder");
  textLv = b.Get<Text>(p + "rectTop/Head/textLv");
  btnCash = b.Get<Button>(p + "rectTop/btnCash");
  imgCashIcon = b.Get<Image>(p + "rectTop/btnCash/imgCashIcon");
  textCash = b.Get<Text>(p + "rectTop/btnCash/textCash");
  btnDiamond = b.Get<Button>(p + "rectTop/btnDiamond");
  imgDiamondIcon = b.Get<Image>(p + "rectTop/btnDiamond/imgDiamondIcon");
  textDiamond = b.Get<Text>(p + "rectTop/btnDiamond/textDiamond");
  Node* numTemplate = b.Node(p + "templates/NumShowAnim");
  if (numTemplate && !numTemplate->GetComponent<NumShowAnim>()) b.Get<NumShowAnim>(p + "templates/NumShowAnim");
  // One template serves both pools; NumAnim picks the pool by item id.
  cashAnimPool = PoolManager(numTemplate, NodeOf(textCash));
  diamondAnimPool = PoolManager(numTemplate, NodeOf(textDiamond));
}

void MenuTopView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  headConfig = Global::GetData<HeadConfig>();
}

void MenuTopView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnCash, [this] { OnClickCurrency(ItemID::Cash); }, true);
  ButtonExtension::AddListener(
      btnDiamond, [this] { OnClickCurrency(ItemID::Diamond); }, true);
  ButtonExtension::AddListener(
      btnHead,
      [this] {
        // Off while a reward flight has locked the bar; FinishFlight turns it on again.
        if (!m_IsBtnEnable) return;
        if (ViewManager* vm = ViewManager::Instance()) vm->PushView(std::string("SettingView"));
      },
      true);
  ButtonExtension::AddListener(
      btnBack,
      [this] {
        if (backClick) backClick();
      },
      true);
}

void MenuTopView::RegisterEvent() {
  ViewBase::RegisterEvent();
  EventHub::FreshCash.Set([this](int v) { NumAnim(textCash, v, ItemID::Cash); }, GetID());
  EventHub::FreshDiamond.Set([this](int v) { NumAnim(textDiamond, v, ItemID::Diamond); }, GetID());
  EventHub::FreshRoleLv.Set([this] { FreshLevel(); }, GetID());
  EventHub::FreshRoleHead.Set([this] { FreshHead(); }, GetID());
  EventHub::FreshMenuUI.AddListener([this] { FreshVipBorder(); }, GetID());
}

void MenuTopView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  NumAnim(textCash, Storage::Cash(), ItemID::Cash);
  NumAnim(textDiamond, Storage::Diamond(), ItemID::Diamond);
  FreshHead();
  FreshLevel();
  FreshVipBorder();
  // SetStatu returns early if the bar is already in Mode_1, so Back is hidden here as well.
  Show(Back, false);
  SetStatu(CurrencyMode::Mode_1, nullptr);
}

void MenuTopView::FreshHead() {
  if (!headIcon) return;
  PlayerInfoData p = Storage::GetPlayerInfoData();
  std::string sprite = headConfig ? headConfig->GetHead(p.playIconID) : std::string();
  // An icon id without an entry leaves the picture as it was.
  if (sprite.empty()) {
    Log::Error("头像配置中没有 " + std::to_string(p.playIconID));
    return;
  }
  headIcon->sprite = sprite;
}

void MenuTopView::FreshLevel() {
  if (textLv) textLv->text = "Lv." + std::to_string(Storage::GetPlayerInfoData().playerLv);
}

void MenuTopView::FreshVipBorder() {
  if (!imgVipBorder) return;
  imgVipBorder->node()->SetActive(Storage::GetIsAnyVIP());
  int i = MenuVipState::Read().borderSprite;
  if (i >= 0 && i < int(SprVipList.size())) imgVipBorder->sprite = SprVipList[size_t(i)];
}

void MenuTopView::SetStatu(CurrencyMode mode, std::function<void()> cb) {
  // Replaced even when the mode stays the same, so a new back action takes effect and null removes
  // the old one.
  backClick = std::move(cb);
  if (mode == curStatu) return;
  curStatu = mode;
  Node* cash = NodeOf(btnCash);
  Node* diamond = NodeOf(btnDiamond);
  Node* bg = NodeOf(m_ImgNormalBg);
  auto counters = [&](bool on) {
    Show(cash, on);
    Show(diamond, on);
    Show(bg, on);
  };
  switch (mode) {
    case CurrencyMode::None:
      // Just the background goes now; the other parts leave with the slide, and PlayTopAnim sets
      // them up again at its end.
      Show(bg, false);
      PlayTopAnim(BarShowStute::Hide, nullptr);
      break;
    case CurrencyMode::Mode_1:
      Show(Back, false);
      Show(Head, true);
      counters(true);
      PlayTopAnim(BarShowStute::Show, nullptr);
      break;
    case CurrencyMode::Mode_2:
      Show(Back, true);
      Show(Head, false);
      counters(true);
      PlayTopAnim(BarShowStute::Show, nullptr);
      break;
    case CurrencyMode::Mode_3:
      Show(Back, false);
      Show(Head, false);
      counters(true);
      break;
    case CurrencyMode::Mode_4:
      Show(Back, true);
      Show(Head, false);
      counters(false);
      PlayTopAnim(BarShowStute::Show, nullptr);
      break;
  }
}

void MenuTopView::PlayTopAnim(BarShowStute stute, std::function<void()> cb) {
  if (!rectTop) {
    // With no bar to move, the callback still runs, so a flight waiting on it goes on.
    if (cb) cb();
    return;
  }
  node()->SetActive(true);
  rectTop->SetActive(true);
  // A slide that replaces one still running keeps that one's callback: a second reward won
  // while the bar comes in must not lose the first one's flight.
  if (cb) slideWaiting_.push_back(std::move(cb));
  DOKill(rectTop);
  // 0 is the resting place; hidden is half the screen height above it.
  float y = stute == BarShowStute::Show ? 0.f : Global::ScreenSize.y / 2;
  DOAnchorPosY(rectTop, y, kSlideSeconds).SetTarget(rectTop).OnComplete([this] {
    // Both lists keep their room; a slide ending inside one of these callbacks runs its own
    // from a list of its own.
    std::vector<std::function<void()>> own;
    std::vector<std::function<void()>>& waiting = slideRunning_.empty() ? slideRunning_ : own;
    // Swapping takes the callbacks queued so far; those added while they run wait for the next
    // slide. A non-empty slideRunning_ means an outer completion is still going through it, and
    // clear() below frees it.
    waiting.swap(slideWaiting_);
    for (auto& fn : waiting) fn();
    waiting.clear();
    // Checked after the callbacks, which may have changed the mode. It can also hold after a
    // slide-in, as a reward flight brings the bar in without leaving None.
    if (curStatu == CurrencyMode::None) {
      // Ready for the next slide-in.
      Show(Back, false);
      Show(Head, true);
      Show(NodeOf(btnCash), true);
      Show(NodeOf(btnDiamond), true);
    }
  });
}

void MenuTopView::NumAnim(Text* text, int num, ItemID itemid) {
  if (!text) return;
  if (text->text.empty()) {
    text->text = std::to_string(num);
    return;
  }
  int old = 0;
  const std::string& shown = text->text;
  // Reads the number on screen, so a count-up cut short goes on from the value it had reached.
  // Text that does not start with a number counts as 0.
  auto [ptr, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), old);
  if (ec != std::errc()) old = 0;
  if (num > old) {
    DOKill(text);
    DOInt(old, num, kCountUpSeconds, [text](int v) { text->text = std::to_string(v); }).SetTarget(text);
    return;
  }
  if (num < old && (itemid == ItemID::Cash || itemid == ItemID::Diamond)) {
    PoolManager& pool = itemid == ItemID::Cash ? cashAnimPool : diamondAnimPool;
    auto d = std::make_shared<NumShowAnimData>();
    d->pool = &pool;
    // Negative here: from 120 to 70 the number handed over is -50.
    d->number = num - old;
    pool.Get<NumShowAnim>(d);
  }
  // A count-up still running would overwrite the final number on its next step.
  DOKill(text);
  text->text = std::to_string(num);
}

void MenuTopView::OnClickCurrency(ItemID id) {
  if (!m_IsBtnEnable) return;
  ViewManager* vm = ViewManager::Instance();
  ViewBase* cur = vm ? vm->CurrentView() : nullptr;
  // With the store already in front, it is scrolled to the currency instead of being opened again.
  if (cur && cur->ViewName() == "StoreView") {
    if (MenuView::StoreScroller) MenuView::StoreScroller(id);
    return;
  }
  MenuView::OpenStore(id);
}

void MenuTopView::ShowFlyItem(int id, int count, Node* start, std::function<void()> callback, bool disableButtons) {
  // Counted before any early exit, since FinishFlight subtracts one on each path.
  m_count_flyitemshowing += 1;
  if (disableButtons) m_IsBtnEnable = false;
  Image* target = id == int(ItemID::Diamond) ? imgDiamondIcon : (id == int(ItemID::Cash) ? imgCashIcon : nullptr);
  if (!target) {
    if (callback) callback();
    FinishFlight();
    return;
  }
  // Reuses the first free slot. Later steps get the number, not a reference, because the list may
  // grow in between.
  size_t slot = 0;
  while (slot < flights_.size() && flights_[slot].busy) ++slot;
  if (slot == flights_.size()) flights_.emplace_back();
  Flight& f = flights_[slot];
  f.busy = true;
  f.id = id;
  f.count = count;
  f.from = Handle<Node>(start ? start : node()->Parent());
  f.target = Handle<Image>(target);
  f.callback = std::move(callback);
  PlayTopAnim(BarShowStute::Show, [this, slot] { FlyWhenTheBarIsIn(slot); });
}

void MenuTopView::FlyWhenTheBarIsIn(size_t slot) {
  if (Global::A) Global::A->PlaySound(Audio::新金币音效);
  ViewManager* vm = ViewManager::Instance();
  EffectView* effect = vm && vm->isCreated("EffectView") ? vm->GetView<EffectView>() : nullptr;
  if (!effect) {
    // Without the effect layer the reward is still credited, at once.
    Log::Error("EffectView界面没有创建");
    LandFlight(slot);
    return;
  }
  const Flight& f = flights_[slot];
  Image* target = f.target.Get();
  // The icon is gone, so nothing flies, but the reward is still credited.
  if (!target) {
    LandFlight(slot);
    return;
  }
  effect->FlyAnim(f.id, f.from.Get() ? f.from.Get() : node(), target->node(), f.count,
                  [this, slot] { LandFlight(slot); });
}

void MenuTopView::LandFlight(size_t slot) {
  // Crediting tells the counters, whose listeners may start other flights: copies, not references.
  const Handle<Image> target = flights_[slot].target;
  Storage::Add_Item<int>(ItemID(flights_[slot].id), flights_[slot].count);
  Image* icon = target.Get();
  if (!icon) {
    EndFlight(slot);
    return;
  }
  Node* n = icon->node();
  n->SetLocalScale(Vec3::One());
  // Four yoyo passes go 1, 1.2, 1, 1.2, 1 in 0.8 seconds; the even count brings the icon back to
  // its normal size. With the 0.2 second delay, EndFlight runs about a second after landing.
  DOScale(n, 1.2f, 0.2).SetLoops(4, LoopType::Yoyo).SetEase(Ease::Linear).SetTarget(this).OnComplete([this, slot] {
    Engine::Current()->GetScheduler().Delay(
        GetID(), 0.2, [this, slot] { EndFlight(slot); }, true);
  });
}

void MenuTopView::EndFlight(size_t slot) {
  Flight& f = flights_[slot];
  // The callback is taken out and the slot freed before it runs, because it may start a new flight
  // that takes this same slot. f is not used after the call, as the list may have grown.
  std::function<void()> callback = std::move(f.callback);
  f.callback = nullptr;
  f.busy = false;
  if (callback) callback();
  FinishFlight();
}

void MenuTopView::FinishFlight() {
  m_count_flyitemshowing -= 1;
  if (curStatu == CurrencyMode::None && m_count_flyitemshowing <= 0) PlayTopAnim(BarShowStute::Hide, nullptr);
  // The lock lasts until the last flight ends: with two in the air, the first to finish leaves the
  // count at 1 and the buttons off.
  if (m_count_flyitemshowing <= 0) m_IsBtnEnable = true;
}

RR_REGISTER_COMPONENT(MenuTopView);

}  // namespace rr
