/*
 * Runs the pooled entries of a wardrobe bar's three rows: slot tabs, shop lists and colour
 * variants. Open takes the bar's data record, silently resets the toggle and joins the bar's
 * toggle group; Close leaves the group and hides the node for reuse. A toggle change reaches
 * OnClick, which updates the entry and calls the bar's callback. Lists and colours then hide the
 * dress-up screen's unlock row or fill it with a price, and the player's answer returns through
 * OnUnlockOutcome, which writes to Storage and redraws the lock.
 */
#include "dressup/wardrobe_entries.h"

#include "battle/theme/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "dressup/dress_up_view.h"
#include "dressup/wardrobe_bars.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/utils.h"
#include "state/storage.h"

namespace rr {

namespace {

void Sound(Audio a) {
  if (Global::A) Global::A->PlaySound(a);
}

void Guide(int step) { EventHub::FreshGuide.Invoke("DressUpView", step); }

void SetSize(Node* n, Vec2 size) {
  if (n) n->SetSizeDelta(size);
}

// The first item stands for the whole list: its sell type and price decide the lock picture and
// the offer. An empty list gives null, so callers test the result.
const DressData* FirstItem(const ShopListData& list) {
  return list.ListDressID.empty() ? nullptr : GameDataTool::GetDressData(list.ListDressID.front());
}

// Without the theme data both checks answer false, so a list then shows as locked and not on
// trial.
bool ListValid(const ShopListData& list) { return Global::CTD && Global::CTD->IsShoplistVaild(list.ID); }
bool ListOnTrial(const ShopListData& list) { return Global::CTD && Global::CTD->IsShoplistOnTrail(list.ID); }

// Null when the bar is gone or has no screen; callers then leave out the unlock row and the
// effects.
DressUpView* ScreenOf(const Handle<GoParent>& bar) { return bar ? bar->dressView.Get() : nullptr; }

// Entries go back to their bar's pool, not to the view manager (which holds none of them).
void PutAway(ViewBase& entry) {
  entry.SetStatu(ViewStatu::关闭);
  if (entry.node()) entry.node()->SetActive(false);
}

// Every sell type other than Diamond is priced in cash.
ItemID PriceCurrency(const DressData& item) {
  return item.SellType == UnlockType::Diamond ? ItemID::Diamond : ItemID::Cash;
}

}  // namespace

// --- slot tab ---

GoodsType GoType::Slot() const {
  // Without a record the slot falls back to BackGround, which matches none of the guide checks
  // below.
  return _data && _data->typedata ? GoodsType(_data->typedata->ID) : GoodsType::BackGround;
}

void GoType::Bind(Binder& b) {
  ImgBoxBg = b.Get<Image>("ImgBoxBg");
  ImgSelect = b.Get<Image>("ImgSelect");
  ImgIcon = b.Get<Image>("ImgIcon");
  ImgLockIcon = b.Node("ImgLockIcon");
  ImgDressUp = b.Node("ImgDressUp");
  ToggleSelecet = b.Get<Toggle>("");
}

void GoType::RegisterToggle() {
  Binder b(*this);
  Bind(b);
  if (ToggleSelecet) ToggleSelecet->onValueChanged.AddListener([this](bool on) { OnClick(on); }, this);
}

void GoType::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<GoTypeData>(data);
  if (!_data || !_data->typedata) return;
  const TypeData& t = *_data->typedata;
  node()->SetName("type_" + t.Name);
  bool dress = t.PrimpTy == PrimpType::DressUp;
  // Close leaves this flag as it was, so it is cleared here. A true left from the last use would
  // make OnClick drop the first real selection as a repeat.
  IsSelect = false;
  if (ImgDressUp) ImgDressUp->SetActive(false);
  if (ImgIcon) {
    ImgIcon->sprite = t.ImgIcon;
    ImgIcon->SetNativeSize();
    // Colour 0 is the resting tint and 1 the selected one, the same pairing OnClick uses.
    ImgIcon->color = IconColrList[0];
  }
  if (ImgLockIcon) ImgLockIcon->SetActive(false);
  if (ToggleSelecet) {
    ToggleSelecet->SetIsOnWithoutNotify(false);
    ToggleSelecet->SetGroup(_data->group.Get());
  }
  SetSize(node(), dress ? Vec2{130, 145} : Vec2{155, 130});
  if (ImgBoxBg) {
    // Sprite 0 belongs to the clothes bar; a tab of another kind takes sprite 1, here and for the
    // highlight.
    ImgBoxBg->sprite = ListBoxBgSprite[dress ? 0 : 1];
    ImgBoxBg->node()->SetActive(true);
  }
  if (ImgSelect) ImgSelect->sprite = ListSelectSprite[dress ? 0 : 1];
  // The node is registered under the step numbers that OnClick reports when the tab is picked: 7
  // for shoes and 4 for dresses.
  if (Slot() == GoodsType::Shoes) Global::AddGuideInfo("DressUpView", 7, node());
  if (Slot() == GoodsType::Dress) Global::AddGuideInfo("DressUpView", 4, node());
}

void GoType::Close() {
  if (ToggleSelecet) {
    ToggleSelecet->SetIsOnWithoutNotify(false);
    // Leaving the group keeps a hidden, pooled tab from remaining a member while the visible tabs
    // are switched.
    ToggleSelecet->SetGroup(nullptr);
  }
  PutAway(*this);
}

void GoType::OnClick(bool ison) {
  // A repeat of the current state stops here, so the sound, the guide step and the callback run
  // once per change.
  if (ison == IsSelect) return;
  IsSelect = ison;
  if (ison) {
    Sound(Audio::通用点击按钮);
    if (Slot() == GoodsType::Shoes) Guide(7);
    if (Slot() == GoodsType::Dress) Guide(4);
  }
  if (ImgBoxBg) ImgBoxBg->node()->SetActive(!ison);
  if (ImgIcon) ImgIcon->color = IconColrList[ison ? 1 : 0];
  // The bar hears about both switching on and switching off, and tells them apart by the flag.
  if (_data && _data->callback) _data->callback(this, ison);
}

// --- shop-list entry ---

void GoShopList::Bind(Binder& b) {
  ImgIcon = b.Get<Image>("ImgIcon");
  goLock = b.Node("goLock");
  ImgLockBg = b.Get<Image>("goLock/ImgLockBg");
  ImgLockIcon = b.Get<Image>("goLock/ImgLockIcon");
  ImgActiveIcon = b.Node("goLock/ImgActiveIcon");
  txtPrice = b.Get<Text>("goLock/ImgLockBg/txtPrice");
  ToggleSelecet = b.Get<Toggle>("");
  GoTime = b.Node("GoTime");
  TextTime = b.Get<Text>("GoTime/TextTime");
  m_BtnLock = b.Get<Button>("m_BtnLock");
}

void GoShopList::RegisterButtons() {
  Binder b(*this);
  Bind(b);
  // An event-only list cannot be picked: its cover takes the tap and does nothing.
  if (m_BtnLock) m_BtnLock->onClick.AddListener([] {}, this);
}

// Unlike the other two entries, this one does not bind its parts here. RegisterButtons must have
// set ToggleSelecet first, or no listener is added and taps on the list do nothing.
void GoShopList::RegisterToggle() {
  if (ToggleSelecet) ToggleSelecet->onValueChanged.AddListener([this](bool on) { OnClick(on); }, this);
}

void GoShopList::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<GoShopListData>(data);
  if (!_data || !_data->shoplistdata) return;
  node()->SetName("list_" + std::to_string(_data->shoplistdata->ID));
  if (ToggleSelecet) {
    // OnClick has no repeat check in this class, so a notifying change here would call the bar's
    // callback with the new record already in place.
    ToggleSelecet->SetIsOnWithoutNotify(false);
    ToggleSelecet->SetGroup(_data->group.Get());
  }
  if (ImgIcon) ImgIcon->sprite = _data->shoplistdata->ImgIcon;
  FreshLockIcon();
  FreshBtnlock();
}

void GoShopList::Close() {
  if (ToggleSelecet) {
    ToggleSelecet->SetIsOnWithoutNotify(false);
    ToggleSelecet->SetGroup(nullptr);
  }
  // The repeating task holds a plain pointer to this entry, so it is stopped before the entry
  // returns to the pool; otherwise it would go on updating a hidden list.
  if (countdown_) Engine::Current()->GetScheduler().Cancel(countdown_);
  countdown_ = 0;
  PutAway(*this);
}

// Redraws the lock from the list's validity and its first item. An event list shows the event mark
// without a price; other locked lists show the currency picture and the price. A locked list with
// no first item shows the lock node with its parts left as they were.
void GoShopList::FreshLockIcon() {
  if (!_data || !_data->shoplistdata) return;
  const ShopListData& list = *_data->shoplistdata;
  // Assumed true on each redraw and cleared for locked event lists, whose price plate is hidden,
  // so that OnClick leaves the plate and the price colour alone.
  m_changeColor = true;
  bool locked = !ListValid(list);
  if (goLock) goLock->SetActive(locked);
  const DressData* first = FirstItem(list);
  if (locked && first) {
    if (first->SellType == UnlockType::Activity) {
      if (ImgLockBg) ImgLockBg->node()->SetActive(false);
      if (ImgActiveIcon) ImgActiveIcon->SetActive(true);
      if (ImgLockIcon) ImgLockIcon->node()->SetActive(false);
      m_changeColor = false;
    } else {
      if (ImgLockIcon) {
        ImgLockIcon->node()->SetActive(true);
        ImgLockIcon->sprite = LockIcons[first->SellType == UnlockType::Diamond ? 3 : 2];
      }
      if (ImgLockBg) {
        // The price text is a child of this node, so the node has to be active for the price to
        // show. Only its image is disabled, until OnClick enables it for the selected list.
        ImgLockBg->node()->SetActive(true);
        ImgLockBg->SetEnabled(false);
      }
      if (txtPrice) {
        txtPrice->text = std::to_string(first->SellPrice);
        txtPrice->color = {0, 0, 0, 1};
      }
      if (ImgActiveIcon) ImgActiveIcon->SetActive(false);
    }
  }
  bool trial = ListOnTrial(list);
  if (GoTime) GoTime->SetActive(trial);
  if (trial) {
    FreshTrailTime();
    // countdown_ holds the running task's id, with 0 for none, so a redraw during a trial does not
    // start a second countdown.
    if (!countdown_ && Engine::Current() && _data)
      countdown_ = Engine::Current()->GetScheduler().Repeat(GetID(), 1, 1, [this] { FreshTrailTime(); });
  }
}

// Runs at once when a trial is drawn and then from the repeating task. A stored end time that
// cannot be parsed leaves no remaining time, so it is handled like a trial that has run out.
void GoShopList::FreshTrailTime() {
  if (!_data || !_data->shoplistdata) return;
  int id = _data->shoplistdata->ID;
  std::optional<DateTime> end = DateTime::Parse(Storage::GetSholistOnTrialTime(id));
  std::optional<std::string> left = end ? Utils::Offset_Time(Utils::GetNowTime(), *end, 3) : std::nullopt;
  if (left) {
    if (TextTime) TextTime->text = *left;
    return;
  }
  // The trial is over: the list's items go back to the shop.
  Storage::ResetSholistOnTrialTime(id);
  if (countdown_) Engine::Current()->GetScheduler().Cancel(countdown_);
  countdown_ = 0;
  FreshLockIcon();
  FreshBtnlock();
}

void GoShopList::FreshBtnlock() {
  if (!_data || !_data->shoplistdata || !m_BtnLock) return;
  const DressData* first = FirstItem(*_data->shoplistdata);
  // The cover needs all three: the list is locked, it has a first item, and that item is sold only
  // through an event. A cash or diamond list stays open to taps so that it can be tried on.
  m_BtnLock->node()->SetActive(!ListValid(*_data->shoplistdata) && first && first->SellType == UnlockType::Activity);
}

void GoShopList::OnClick(bool ison) {
  if (!_data || !_data->shoplistdata) return;
  const ShopListData& list = *_data->shoplistdata;
  if (m_changeColor) {
    if (ImgLockBg) ImgLockBg->SetEnabled(ison);
    if (txtPrice) txtPrice->color = ison ? Color{0.92941177f, 0.827451f, 0.7019608f, 1} : Color{0, 0, 0, 1};
  }
  if (ison) {
    if (list.PrimpTy == PrimpType::MakeUp) {
      switch (list.GoodsTy) {
        case GoodsType::Blusher:
        case GoodsType::Eyeshadow:
          Sound(Audio::腮红眼影);
          break;
        case GoodsType::Eyes:
          Sound(Audio::美瞳);
          break;
        case GoodsType::Lipstick:
          Sound(Audio::口红);
          break;
        case GoodsType::Eyeliner:
        case GoodsType::Eyebrow:
        case GoodsType::Eyelash:
          Sound(Audio::睫毛眉毛眼线);
          break;
        default:
          break;
      }
    } else {
      Sound(Audio::Select);
      Sound(Audio::Switch);
    }
    if (list.GoodsTy == GoodsType::Dress) Guide(5);
    if (list.GoodsTy == GoodsType::Shoes) Guide(8);
    if (list.GoodsTy == GoodsType::Hair) Guide(2);
  }
  // The callback runs bar code that could destroy this entry, so a handle is taken beforehand and
  // tested before any member is used again.
  Handle<GoShopList> self(this);
  if (_data->callback) _data->callback(this, ison);
  if (!self || !ison) return;
  DressUpView* screen = ScreenOf(_data->bar);
  if (!screen) return;
  // A usable list has nothing to sell, so an offer left by an earlier pick is taken down.
  if (ListValid(list)) {
    screen->HideUnlockRow();
    return;
  }
  const DressData* first = FirstItem(list);
  if (!first) {
    Log::Error("获取当前ShopList的第一个DressData为空");
    return;
  }
  // The answer arrives later, when the entry may be gone, so the closure keeps a handle and not a
  // pointer. A first item priced at 30 with sell type Diamond is offered for 30 diamonds; the
  // other sell types ask for 30 cash.
  screen->FreshBtnBottom<GoShopList>(
      BarShowStute::Show, PriceCurrency(*first), first->SellPrice,
      [self](GetWay way) {
        if (GoShopList* e = self.Get()) e->OnUnlockOutcome(way);
      },
      first->ID);
}

void GoShopList::OnUnlockOutcome(GetWay way) {
  if (!_data || !_data->shoplistdata) return;
  const ShopListData& list = *_data->shoplistdata;
  if (way == GetWay::关闭) {
    // Unlike the silent resets in Open and Close, this change notifies: OnClick runs with false
    // and the bar learns that the list was dropped.
    if (ToggleSelecet) ToggleSelecet->SetIsOn(false);
  } else {
    // Watching an advert starts a timed trial of the whole list, stored under the list's id. Any
    // other accepted way unlocks just the first item, for good.
    if (way == GetWay::广告)
      Storage::SetSholistOnTrialTime(list.ID);
    else if (!list.ListDressID.empty())
      Storage::SetItemUnlockForever(list.ListDressID.front(), true);
    if (DressUpView* screen = ScreenOf(_data->bar)) screen->ShowRoleTailEffOnPart(list.GoodsTy, node());
  }
  // This redraw also starts the countdown when the answer has just begun a trial.
  FreshLockIcon();
  FreshBtnlock();
}

// --- colour entry ---

void GoColor::Bind(Binder& b) {
  ImgIcon = b.Get<Image>("ImgIcon");
  ImgLockIcon = b.Get<Image>("ImgLockIcon");
  ToggleSelecet = b.Get<Toggle>("");
}

void GoColor::RegisterToggle() {
  Binder b(*this);
  Bind(b);
  if (ToggleSelecet) ToggleSelecet->onValueChanged.AddListener([this](bool on) { OnClick(on); }, this);
}

void GoColor::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<GoColorData>(data);
  IsSelect = false;
  if (!_data || !_data->dressdata) return;
  const DressData& item = *_data->dressdata;
  node()->SetName("color_" + std::to_string(item.ID));
  if (ToggleSelecet) {
    ToggleSelecet->SetIsOnWithoutNotify(false);
    ToggleSelecet->SetGroup(_data->group.Get());
  }
  SetSize(node(), item.PrimpTy == PrimpType::DressUp ? Vec2{100, 120} : Vec2{120, 100});
  if (ImgIcon) {
    ImgIcon->sprite = item.ImgIcon;
    // The table's channels run from 0 to 255 and the image's from 0 to 1, so 51 becomes 0.2.
    ImgIcon->color = {item.IconColor.r / 255.f, item.IconColor.g / 255.f, item.IconColor.b / 255.f,
                      item.IconColor.a / 255.f};
  }
  FreshLock();
}

void GoColor::Close() {
  if (ToggleSelecet) {
    ToggleSelecet->SetIsOnWithoutNotify(false);
    ToggleSelecet->SetGroup(nullptr);
  }
  PutAway(*this);
}

// The lock follows the single item's own unlock state in Storage, not the list's validity, so
// colours of one list can differ.
void GoColor::FreshLock() {
  if (!_data || !_data->dressdata || !ImgLockIcon) return;
  const DressData& item = *_data->dressdata;
  ImgLockIcon->node()->SetActive(!Storage::GetIsItemUnlock(item.ID));
  ImgLockIcon->sprite = LockIcons[item.SellType == UnlockType::Activity ? 1 : 0];
}

void GoColor::OnClick(bool ison) {
  if (ison == IsSelect) return;
  IsSelect = ison;
  // Only switching on goes further: the bar gets no callback when a colour is switched off.
  if (!ison || !_data || !_data->dressdata) return;
  const DressData& item = *_data->dressdata;
  if (item.PrimpTy == PrimpType::DressUp) {
    Sound(Audio::Select);
    Sound(Audio::Switch);
  }
  const ShopListData* list = _data->shoplistdata;
  // The first of several colours reports no guide step. With items 101 and 102, picking 101 is
  // silent and 102 reports; a list holding only 101 does report.
  bool firstOfMany = list && list->ListDressID.size() > 1 && list->ListDressID.front() == item.ID;
  if (!firstOfMany) {
    if (item.GoodsTy == GoodsType::Dress) Guide(6);
    if (item.GoodsTy == GoodsType::Shoes) Guide(9);
    if (item.GoodsTy == GoodsType::Hair) Guide(3);
  }
  Handle<GoColor> self(this);
  if (_data->callback) _data->callback(this);
  if (!self) return;
  DressUpView* screen = ScreenOf(_data->bar);
  if (!screen) return;
  if (Storage::GetIsItemUnlock(item.ID)) {
    screen->HideUnlockRow();
    return;
  }
  screen->FreshBtnBottom<GoColor>(
      BarShowStute::Show, PriceCurrency(item), item.SellPrice,
      [self](GetWay way) {
        if (GoColor* e = self.Get()) e->OnUnlockOutcome(way);
      },
      item.ID);
}

// Declining hands the item's id to the screen, which turns its list off. Any other answer, an
// advert included, unlocks this one item for good; there is no timed trial as for a list. The star
// effect is left out after an advert.
void GoColor::OnUnlockOutcome(GetWay way) {
  if (!_data || !_data->dressdata) return;
  const DressData& item = *_data->dressdata;
  DressUpView* screen = ScreenOf(_data->bar);
  if (way == GetWay::关闭) {
    if (screen) screen->TurnGoShopListItemOff(item.ID);
    return;
  }
  Storage::SetItemUnlockForever(item.ID, true);
  if (way != GetWay::广告 && screen) screen->ShowRoleStarEffOnPart(item.GoodsTy);
  FreshLock();
  // Called a second time, now that Storage holds the item as unlocked, so the bar can act on the
  // new state.
  if (_data->callback) _data->callback(this);
}

RR_REGISTER_COMPONENT(GoType);
RR_REGISTER_COMPONENT(GoShopList);
RR_REGISTER_COMPONENT(GoColor);

}  // namespace rr
