/*
 * Lays out the store as a stack of sections: one pays cash for rewarded videos, the other leads to
 * the VIP screen. StoreView builds the sections from StoreConfig during Init, and each section
 * fills itself from its pools when it is opened. Heights are computed from product counts, so
 * sections can be stacked and the content sized without measuring widgets. Opening the store jumps
 * to the place for the requested currency, while a request to a store that already exists scrolls
 * there. The menu reaches both paths through the hooks set at the end.
 */
#include "daily/store_view.h"

#include "data/data_enums.h"
#include "data/item_id.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "services/sdk_view.h"
#include "shell/button_extension.h"
#include "shell/menu_view.h"
#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr {

namespace {
constexpr float kTitleHeight = 110, kEntryHeight = 300, kEntryGap = 24;
}

// --- entries ---

void AdItem::Bind(Binder& b) {
  txtReward = b.Get<Text>("txtReward");
  imgIcon = b.Get<Image>("imgIcon");
  btnWatch = b.Get<Button>("btnWatch");
}

void AdItem::RegisterButtons() {
  // The entry binds against its own node first, since the listener below needs btnWatch to be set.
  Binder b(*this);
  Bind(b);
  ButtonExtension::AddListener(
      btnWatch, [this] { OnClick(); }, true);
}

void AdItem::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<AdItemData>(data);
  if (!_data || !_data->productData) return;
  if (txtReward) txtReward->text = std::to_string(_data->productData->rewardbase);
  if (imgIcon) {
    imgIcon->sprite = _data->productData->iconsprite;
    // The native size comes from the sprite, so this has to follow the assignment.
    imgIcon->SetNativeSize();
  }
}

void AdItem::OnClick() {
  if (!_data || !_data->productData) return;
  int amount = _data->productData->rewardbase;
  // The callback runs when the video ends, and by then the entry may be gone. It therefore holds a
  // handle to test, and the amount by value, instead of this.
  Handle<AdItem> self(this);
  if (!Global::SDK) {
    Log::Error("SDKView没有打开: 商城看广告获取物品");
    return;
  }
  Global::SDK->ShowReward(
      [self, amount](bool earned) {
        AdItem* item = self.Get();
        if (!earned || !item) return;
        MenuView::ShowFlyItem(int(ItemID::Cash), amount, item->btnWatch ? item->btnWatch->node() : item->node(),
                              nullptr);
      },
      "商城看广告获取物品");
}

void VipItem::Bind(Binder& b) {
  imgIcon = b.Get<Image>("imgIcon");
  btnGo = b.Get<Button>("btnGo");
}

void VipItem::RegisterButtons() {
  Binder b(*this);
  Bind(b);
  ButtonExtension::AddListener(
      btnGo, [this] { OnClick(); }, true);
}

void VipItem::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<AdItemData>(data);
  if (!_data || !_data->productData || !imgIcon) return;
  imgIcon->sprite = _data->productData->iconsprite;
}

void VipItem::OnClick() {
  if (Global::VM) Global::VM->CloseView("StoreView");
  if (Global::VM) Global::VM->OpenView("VipStoreView");
}

// --- sections ---

void BunkItem::Bind(Binder& b) {
  txtTitle = b.Get<Text>("title/txtTitle");
  content = b.Node("content");
  // The two entry kinds have different templates and so need separate pools, but both place their
  // copies under the same content node.
  adPool = PoolManager(b.Node("templates/AdItem"), content);
  vipPool = PoolManager(b.Node("templates/VipItem"), content);
}

void BunkItem::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  Binder b(*this);
  Bind(b);
}

void BunkItem::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // Null data leaves the previous data in place; StoreView::Open relies on this to refill its
  // sections with Open(nullptr).
  if (auto d = std::dynamic_pointer_cast<BunkItemData>(data)) _data = d;
  if (!_data) return;
  bool vip = _data->getway == int(ProductGetWay::VIP);
  if (txtTitle) txtTitle->text = vip ? "VIP" : "AD";
  // Entries from an earlier open go back to their pools first, otherwise every reopening would add
  // a second set.
  adPool.Clear();
  vipPool.Clear();
  // Entries hang from the top edge and y runs downward: the first sits at -110, the next at -434,
  // then -758, each step being 300 plus a gap of 24.
  float y = -kTitleHeight;
  for (const ProductData* p : _data->productitems) {
    auto d = std::make_shared<AdItemData>();
    d->productData = p;
    ViewBase* entry =
        vip ? static_cast<ViewBase*>(vipPool.Get<VipItem>(d)) : static_cast<ViewBase*>(adPool.Get<AdItem>(d));
    if (!entry) continue;
    entry->node()->SetAnchors({0.5f, 1}, {0.5f, 1});
    entry->node()->SetPivot({0.5f, 1});
    entry->node()->SetAnchoredPosition({0, y});
    y -= kEntryHeight + kEntryGap;
  }
  node()->SetSizeDelta({node()->SizeDelta().x, Height()});
}

// Must agree with the steps used in Open. Two products give 110 + 2 * 324 = 758, where the last
// gap separates this section from the next; no data gives the title height alone.
float BunkItem::Height() const {
  size_t n = _data ? _data->productitems.size() : 0;
  return kTitleHeight + n * (kEntryHeight + kEntryGap);
}

// --- the store ---

void StoreView::Bind(Binder& b) {
  scroll = b.Get<ScrollRect>("panel/scroll");
  content = b.Node("panel/scroll/content");
  bunkPool = PoolManager(b.Node("templates/BunkItem"), content);
}

void StoreView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  SetBackCallback([this] { Close(); });
  // Build appends to _bunks without clearing it, so it is meant to run once per view.
  Build();
}

void StoreView::Build() {
  const StoreConfig* store = Global::GetData<StoreConfig>();
  if (!store) {
    Log::Error("StoreView: the store table is not loaded");
    return;
  }
  struct Section {
    ProductGetWay way;
    std::vector<const ProductData*> rows;
  };
  for (const Section& s :
       {Section{ProductGetWay::广告, store->GetAdProducts()}, Section{ProductGetWay::VIP, store->GetVipProducts()}}) {
    auto d = std::make_shared<BunkItemData>();
    d->getway = int(s.way);
    d->productitems = s.rows;
    if (BunkItem* bunk = bunkPool.Get<BunkItem>(d)) _bunks.push_back(Handle<BunkItem>(bunk));
  }
  // Comes after the loop because Relayout needs every section's height, and that depends on the
  // data BunkItem::Open has stored.
  Relayout();
  // MoveToTarget waits for this flag, which stays false if the store table was missing.
  _built = true;
}

// Each section starts where the previous one ended: after one of height 758 the next sits at -758.
// The sum becomes the content height that TargetY halves.
void StoreView::Relayout() {
  if (!content) return;
  float y = 0;
  for (const Handle<BunkItem>& h : _bunks) {
    BunkItem* bunk = h.Get();
    if (!bunk) continue;
    bunk->node()->SetAnchors({0.5f, 1}, {0.5f, 1});
    bunk->node()->SetPivot({0.5f, 1});
    bunk->node()->SetAnchoredPosition({0, -y});
    y += bunk->Height();
  }
  content->SetSizeDelta({content->SizeDelta().x, y});
}

// With two sections of 758 the content is 1516 high, and half of it, 758, is exactly where the
// second one starts. Sections of unequal height make this only approximate.
float StoreView::TargetY(int id) const {
  return id == int(ItemID::Cash) || !content ? 0.f : content->SizeDelta().y / 2;
}

void StoreView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<StoreViewData>(data)) _productid = d->productid;
  // A running tween or leftover scroll speed would move the content away from the position set
  // below.
  _move.Kill();
  if (scroll) scroll->StopMovement();
  if (content) content->SetAnchoredPosition({content->AnchoredPosition().x, TargetY(_productid)});
  for (const Handle<BunkItem>& h : _bunks)
    if (BunkItem* b = h.Get()) b->Open(nullptr);
}

void StoreView::MoveToTarget(int id) {
  // A repeated request for the same currency does nothing, even if the player has scrolled away
  // since.
  if (id == _productid) return;
  _productid = id;
  Handle<StoreView> self(this);
  // Checks each frame until the sections are built, then waits half a second before the scroll
  // starts. If two requests overlap, the later one kills the earlier tween. The handle is tested
  // at both stages because the view may be gone by then.
  Engine::Current()->GetScheduler().EveryFrame(GetID(), [self, id] {
    StoreView* v = self.Get();
    if (!v) return false;
    if (!v->_built) return true;
    Engine::Current()->GetScheduler().Delay(v->GetID(), 0.5, [self, id] {
      StoreView* s = self.Get();
      if (!s || !s->content) return;
      s->_move.Kill();
      if (s->scroll) s->scroll->StopMovement();
      s->_move = DOAnchorPosY(s->content, s->TargetY(id), 0.5).SetEase(Ease::Linear);
    });
    return false;
  });
}

void InstallStoreHooks() {
  MenuView::StoreOpener = [](ItemID id) {
    auto d = std::make_shared<StoreViewData>();
    d->productid = int(id);
    if (Global::VM) Global::VM->OpenView<StoreView>(d);
  };
  MenuView::StoreScroller = [](ItemID id) {
    // A scroll request is dropped when no store has been created; opening one is left to
    // StoreOpener.
    if (Global::VM && Global::VM->isCreated("StoreView"))
      if (StoreView* store = Global::VM->GetView<StoreView>()) store->MoveToTarget(int(id));
  };
}

RR_REGISTER_COMPONENT(AdItem);
RR_REGISTER_COMPONENT(VipItem);
RR_REGISTER_COMPONENT(BunkItem);
RR_REGISTER_COMPONENT(StoreView);

}  // namespace rr
