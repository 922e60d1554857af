/*
 * Runs the wardrobe's two selection bars, one for clothes and one for the face, which share a
 * base. Picking a slot fills the list row, picking a list dresses its first item or opens the
 * colour row, and picking a colour dresses that item. Each change of clothes goes through the
 * dress-up view, and the rows read what is worn back from its role data. Rows are rebuilt from
 * pools, and toggles are set silently wherever the display must follow the model without dressing
 * it again. Bind the bar before initialising it.
 */
#include "dressup/wardrobe_bars.h"

#include "battle/theme/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "dressup/dress_up_view.h"
#include "dressup/role_body.h"
#include "dressup/row_snap.h"
#include "platform/core/binder.h"
#include "platform/core/ease.h"
#include "platform/core/engine.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "state/storage.h"

namespace rr {

namespace {

constexpr double kSlideSeconds = 0.5;
constexpr float kGap = 10;

// Without theme data no list counts as valid.
bool ListValid(int id) { return Global::CTD && Global::CTD->IsShoplistVaild(id); }

}  // namespace

void GoParent::BindBar(Binder& b, const std::string& at, Node* entries) {
  auto path = [&](const char* p) { return at + "/" + p; };
  goBar = b.Node(path("goBar"));
  scrollTypeBar = b.Get<ScrollRect>(path("goBar/typeBar"));
  scrollGoodBar = b.Get<ScrollRect>(path("goBar/goodBar"));
  scrollColorBar = b.Get<ScrollRect>(path("goBar/goColorBar/colorBar"));
  typeBar = b.Get<ToggleGroup>(path("goBar/typeBar/content"));
  goodBar = b.Get<ToggleGroup>(path("goBar/goodBar/content"));
  colorBar = b.Get<ToggleGroup>(path("goBar/goColorBar/colorBar/content"));
  goColorBar = b.Node(path("goBar/goColorBar"));
  goColorBox = b.Get<CanvasGroup>(path("goBar/goColorBar"));
  Node* typeTemplate = entries ? entries->Find("GoType") : nullptr;
  Node* listTemplate = entries ? entries->Find("GoShopList") : nullptr;
  Node* colorTemplate = entries ? entries->Find("GoColor") : nullptr;
  if (!typeTemplate || !listTemplate || !colorTemplate) Log::Error(at + ": wardrobe entry templates missing");
  typepool = PoolManager(typeTemplate, typeBar ? typeBar->node() : nullptr);
  shoppool = PoolManager(listTemplate, goodBar ? goodBar->node() : nullptr);
  colorpool = PoolManager(colorTemplate, colorBar ? colorBar->node() : nullptr);
  // The rows settle on a line of entries after the finger lets go.
  for (ScrollRect* row : {scrollTypeBar, scrollGoodBar, scrollColorBar})
    if (row && !row->node()->GetComponent<RowSnap>()) row->node()->AddComponent<RowSnap>();
}

// Resets the bar to its shown state, caches the theme's lists for each slot, builds the slot row
// and then picks `defaultshow`. That slot must be among `goods`; otherwise an error is logged and
// the list row is not refilled.
void GoParent::Init(const std::vector<const TypeData*>& goods, PrimpType ptype, GoodsType defaultshow) {
  _primpType = ptype;
  _curShowType = defaultshow;
  // A slide still running on the node would otherwise move the bar away from the place set next.
  DOKill(node());
  node()->SetAnchoredPosition(ShownPlace());
  _barStute = BarShowStute::Show;
  if (goBar) goBar->SetActive(true);
  _colorBarStute = BarShowStute::Hide;
  if (goColorBar) goColorBar->SetActive(false);
  _dressupdic.clear();
  _slotOrder.clear();
  _slotLists.clear();
  _listData.clear();
  _colorData.clear();
  for (const TypeData* t : goods) {
    if (!t) continue;
    GoodsType slot = GoodsType(t->ID);
    // A slot named twice keeps its first place and gets one entry.
    if (!_dressupdic.count(slot)) _slotOrder.push_back(slot);
    auto& lists = _dressupdic[slot];
    _slotLists[slot] = Global::CTD ? Global::CTD->GetCache(slot) : std::vector<const ShopListData*>{};
    if (Global::CTD)
      for (const ShopListData* list : _slotLists[slot]) {
        auto& ids = lists[list->ID];
        ids.insert(ids.end(), list->ListDressID.begin(), list->ListDressID.end());
      }
  }
  FreshTypes(false);
  GoType* entry = TypeEntry(defaultshow);
  if (!entry) {
    Log::Error("wardrobe bar: slot " + GoodsTypeName(defaultshow) + " is not in the theme");
    return;
  }
  // Switched on with notification, so the first pick takes the same path as a tap, through
  // OnClickTypeToggle, and fills the list row.
  if (entry->ToggleSelecet) entry->ToggleSelecet->SetIsOn(true);
}

void GoParent::FreshTypes(bool keepSelection) {
  for (auto& [slot, h] : _dicTypeItem)
    if (h && h->ToggleSelecet) h->ToggleSelecet->SetIsOnWithoutNotify(false);
  _dicTypeItem.clear();
  typepool.Clear();
  _placed.clear();
  for (GoodsType slot : _slotOrder) {
    const TypeData* t = GameDataTool::GetTypeData(int(slot));
    if (!t) {
      Log::Error("wardrobe bar: no slot row for " + GoodsTypeName(slot));
      continue;
    }
    auto d = std::make_shared<GoTypeData>();
    d->typedata = t;
    d->group = Handle<ToggleGroup>(typeBar);
    d->callback = [this](GoType* item, bool ison) { OnClickTypeToggle(item, ison); };
    GoType* entry = typepool.Get<GoType>(d);
    if (!entry) continue;
    _dicTypeItem[slot] = Handle<GoType>(entry);
    _placed.push_back(Handle<Node>(entry->node()));
  }
  LayOut(scrollTypeBar, _placed, _primpType == PrimpType::DressUp ? Vec2{130, 145} : Vec2{155, 130},
         _primpType != PrimpType::DressUp);
  // The selection stays on the slot shown; the worn marks follow the model.
  if (GoType* cur = keepSelection ? TypeEntry(_curShowType) : nullptr)
    if (cur->ToggleSelecet) {
      // The silent switch runs no callback, so the selected look is set by hand.
      cur->IsSelect = true;
      cur->ToggleSelecet->SetIsOnWithoutNotify(true);
      if (cur->ImgBoxBg) cur->ImgBoxBg->node()->SetActive(false);
      if (cur->ImgIcon) cur->ImgIcon->color = cur->IconColrList[1];
    }
  FreshTypeShow();
}

// Places the entries from the top-left and sizes the content to hold them. With 150 x 150 cells in
// a vertical view 330 wide, two columns fit with a left margin of 10, and the fourth entry lands
// at (170, -170).
void GoParent::LayOut(ScrollRect* row, const std::vector<Handle<Node>>& entries, Vec2 cell, bool horizontal) {
  Node* content = row && row->content ? row->content.Get() : nullptr;
  if (!content) return;
  Rect view = row->node()->LocalRect();
  // Lists of the dress-up bar fill two columns; every other row is a single line.
  int across = 1;
  // The last column needs no gap after it, hence the extra gap in the width: (330 + 10) / 160
  // gives 2. At least one column remains however narrow the view is.
  if (!horizontal) across = std::max(1, int((view.w + kGap) / (cell.x + kGap)));
  int i = 0;
  for (const Handle<Node>& h : entries) {
    Node* n = h.Get();
    if (!n) continue;
    int line = i / across, col = i % across;
    n->SetAnchors({0, 1}, {0, 1});
    n->SetPivot({0, 1});
    if (horizontal)
      n->SetAnchoredPosition({kGap + line * (cell.x + kGap), -(view.h - cell.y) / 2});
    else
      n->SetAnchoredPosition({(view.w - across * cell.x - (across - 1) * kGap) / 2 + col * (cell.x + kGap),
                              -kGap - line * (cell.y + kGap)});
    // Counted only for living nodes, so a dead handle leaves no hole in the grid.
    ++i;
  }
  // Rounds up, so a part-filled line still gets room: five entries in two columns make three
  // lines, and 150-high cells then need a height of 490. The content is never smaller than the
  // view.
  int lines = (i + across - 1) / across;
  content->SetAnchors({0, 1}, {0, 1});
  content->SetPivot({0, 1});
  if (horizontal)
    content->SetSizeDelta({std::max(view.w, kGap + lines * (cell.x + kGap)), view.h});
  else
    content->SetSizeDelta({view.w, std::max(view.h, kGap + lines * (cell.y + kGap))});
  // The content goes back to its start before Arrange below, which takes the current position as
  // offset 0.
  content->SetAnchoredPosition({0, 0});
  row->StopMovement();
  if (auto* snap = row->node()->GetComponent<RowSnap>())
    snap->Arrange(row, horizontal ? cell.x + kGap : cell.y + kGap, horizontal);
}

// Null when the slot has no entry in the row or the entry is gone; the two lookups below behave
// alike.
GoType* GoParent::TypeEntry(GoodsType slot) const {
  auto it = _dicTypeItem.find(slot);
  return it == _dicTypeItem.end() ? nullptr : it->second.Get();
}
GoShopList* GoParent::ListEntry(int shoplistid) const {
  const Handle<GoShopList>* h = _dicShopListItem.Find(shoplistid);
  return h ? h->Get() : nullptr;
}
GoColor* GoParent::ColorEntry(int itemid) const {
  const Handle<GoColor>* h = _dicItem.Find(itemid);
  return h ? h->Get() : nullptr;
}

// Returns 0 without a view or role data, which callers treat as nothing worn.
int GoParent::GetDressIDOnRoleDataByPart(GoodsType gty) const {
  DressUpView* v = dressView.Get();
  RoleBodyDataPtr data = v ? v->ShowRoleData() : nullptr;
  return data ? data->dicBodyID().Get(gty) : 0;
}

void GoParent::FreshTypeShow() {
  for (auto& [slot, h] : _dicTypeItem) {
    GoType* e = h.Get();
    if (!e || !e->ImgDressUp) continue;
    const TypeData* t = e->Type();
    int worn = GetDressIDOnRoleDataByPart(slot);
    // The default item does not count as a choice: with DefID 100, wearing 100 or nothing hides
    // the mark, and wearing 205 shows it.
    e->ImgDressUp->SetActive(worn > 0 && t && worn != t->DefID);
  }
}

void GoParent::OnClickTypeToggle(GoType* item, bool ison) {
  if (!item) return;
  // The entry being left reports "off", which is the moment to put away an item that was only
  // tried on.
  if (!ison) {
    FreshUnlockDress(item);
    return;
  }
  _curShowType = item->Slot();
  OnSwitchType(_curShowType);
  FreshTypeShow();
}

// Takes the slot's worn item off unless the player may keep it. The item is looked up among the
// lists now in the row, so one that is not in any of them stays on.
void GoParent::FreshUnlockDress(GoType* typeitem) {
  if (!typeitem) return;
  int worn = GetDressIDOnRoleDataByPart(typeitem->Slot());
  const int* listId = worn > 0 ? _dicDressItem.Find(worn) : nullptr;
  if (!listId) return;
  GoShopList* entry = ListEntry(*listId);
  if (!entry) return;
  // Both conditions must hold: the list is valid or on trail, and the item is unlocked. An
  // unlocked item whose list is neither comes off too.
  bool listOk = ListValid(*listId) || (Global::CTD && Global::CTD->IsShoplistOnTrail(*listId));
  if (listOk && Storage::GetIsItemUnlock(worn)) return;
  // A tried-on item goes back to the shop when the player moves on, also in a slot whose row
  // cannot be switched off (its default item comes back).
  if (goodBar && goodBar->allowSwitchOff) {
    OnClickShopListToggle(entry, false);
    return;
  }
  // OnClickShopListToggle ignores "off" for a row that cannot be switched off, so the same steps
  // are done here directly.
  if (DressUpView* screen = dressView.Get()) screen->HideUnlockRow();
  if (entry->List()) SwitchShopListOff(*entry->List());
  if (entry->ToggleSelecet) entry->ToggleSelecet->SetIsOnWithoutNotify(false);
  FreshTypeShow();
}

// Rebuilds the list row for a slot and marks what the model wears, without changing the clothes.
// The item-to-list map is refilled with the row, so it covers this slot only.
void GoParent::OnSwitchType(GoodsType slot) {
  DressUpView* screen = dressView.Get();
  if (screen) screen->HideUnlockRow();
  // The list row.
  for (auto& [id, h] : _dicShopListItem)
    if (h && h->ToggleSelecet) h->ToggleSelecet->SetIsOnWithoutNotify(false);
  _dicShopListItem.clear();
  _dicDressItem.clear();
  shoppool.Clear();
  const TypeData* t = GameDataTool::GetTypeData(int(slot));
  // A slot marked IsOnlySwitch lets the player change the pick but not clear it; a slot without a
  // table row can be cleared.
  if (goodBar) goodBar->allowSwitchOff = !(t && t->IsOnlySwitch);
  _placed.clear();
  auto lists = _slotLists.find(slot);
  if (lists != _slotLists.end())
    for (const ShopListData* list : lists->second) {
      // Entry data is made once per list and reused when the player returns to the slot; Init
      // drops it.
      std::shared_ptr<GoShopListData>& d = _listData[list->ID];
      if (!d) {
        d = std::make_shared<GoShopListData>();
        d->shoplistdata = list;
        d->group = Handle<ToggleGroup>(goodBar);
        d->bar = Handle<GoParent>(this);
        d->callback = [this](GoShopList* e, bool on) { OnClickShopListToggle(e, on); };
      }
      GoShopList* entry = shoppool.Get<GoShopList>(d);
      if (!entry) continue;
      _dicShopListItem.Add(list->ID, Handle<GoShopList>(entry));
      _placed.push_back(Handle<Node>(entry->node()));
      for (int id : list->ListDressID) _dicDressItem.Add(id, list->ID);
    }
  LayOut(scrollGoodBar, _placed, {150, 150}, _primpType != PrimpType::DressUp);
  // The worn item's entry (and colour) shows as picked.
  int worn = GetDressIDOnRoleDataByPart(slot);
  const int* wornList = worn > 0 ? _dicDressItem.Find(worn) : nullptr;
  GoShopList* wornEntry = wornList ? ListEntry(*wornList) : nullptr;
  if (wornEntry && wornEntry->ToggleSelecet) {
    // A notified switch would go through SwitchShopListOn and dress the list's first item: with
    // 303 worn from {301, 302, 303}, the model would change to 301.
    wornEntry->ToggleSelecet->SetIsOnWithoutNotify(true);
    const ShopListData* list = wornEntry->List();
    if (list && list->IsColorful) {
      ShowColorStute(BarShowStute::Show);
      FreshColor(*list);
      if (GoColor* c = ColorEntry(worn)) {
        c->IsSelect = true;
        if (c->ToggleSelecet) c->ToggleSelecet->SetIsOnWithoutNotify(true);
      }
    } else {
      ShowColorStute(BarShowStute::Hide);
    }
  } else {
    ShowColorStute(BarShowStute::Hide);
  }
  if (screen) screen->FreshMaskSwitch();
}

// Entry data keeps the address of `list`, so pass a row that outlives the bar's entries, not a
// local copy.
void GoParent::FreshColor(const ShopListData& list) {
  for (auto& [id, h] : _dicItem)
    if (h && h->ToggleSelecet) h->ToggleSelecet->SetIsOnWithoutNotify(false);
  _dicItem.clear();
  colorpool.Clear();
  _placed.clear();
  for (int id : list.ListDressID) {
    const DressData* item = GameDataTool::GetDressData(id);
    if (!item) {
      Log::Error("wardrobe bar: list " + std::to_string(list.ID) + " names item " + std::to_string(id) +
                 " that does not exist");
      continue;
    }
    std::shared_ptr<GoColorData>& d = _colorData[id];
    // The cache is keyed by item, and an item may appear in more than one list; data made for
    // another list is replaced.
    if (!d || d->shoplistdata != &list) {
      d = std::make_shared<GoColorData>();
      d->shoplistdata = &list;
      d->dressdata = item;
      d->group = Handle<ToggleGroup>(colorBar);
      d->bar = Handle<GoParent>(this);
      d->callback = [this](GoColor* e) { OnClickColorToggle(e); };
    }
    GoColor* entry = colorpool.Get<GoColor>(d);
    if (!entry) continue;
    _dicItem.Add(id, Handle<GoColor>(entry));
    _placed.push_back(Handle<Node>(entry->node()));
  }
  LayOut(scrollColorBar, _placed, _primpType == PrimpType::DressUp ? Vec2{100, 120} : Vec2{120, 100}, true);
}

// "Off" undresses only where the row may be cleared. Elsewhere it is ignored, because the next
// pick replaces the item.
void GoParent::OnClickShopListToggle(GoShopList* entry, bool isOn) {
  if (!entry || !entry->List()) return;
  const ShopListData& list = *entry->List();
  bool canSwitchOff = goodBar && goodBar->allowSwitchOff;
  if (canSwitchOff) {
    if (isOn) {
      SwitchShopListOn(list);
    } else {
      if (DressUpView* screen = dressView.Get()) screen->HideUnlockRow();
      SwitchShopListOff(list);
      // FreshUnlockDress also comes this way with the toggle still on; clearing it silently avoids
      // entering this method again.
      if (entry->ToggleSelecet) entry->ToggleSelecet->SetIsOnWithoutNotify(false);
    }
  } else if (isOn) {
    SwitchShopListOn(list);
  }
  FreshTypeShow();
}

// Dresses the list's first item, either directly or through the colour row. A colourful list that
// is not valid is handled like a plain one, with the colour row hidden.
void GoParent::SwitchShopListOn(const ShopListData& list) {
  if (list.ListDressID.empty()) {
    Log::Error("wardrobe bar: list " + std::to_string(list.ID) + " has no items");
    return;
  }
  if (list.IsColorful && ListValidOrLogged(list)) {
    ShowColorStute(BarShowStute::Show);
    FreshColor(list);
    if (GoColor* first = ColorEntry(list.ListDressID.front()))
      if (first->ToggleSelecet) first->ToggleSelecet->SetIsOn(true);
    return;
  }
  ShowColorStute(BarShowStute::Hide);
  DressOn(list.ListDressID.front());
}

bool GoParent::ListValidOrLogged(const ShopListData& list) { return ListValid(list.ID); }

void GoParent::OnClickColorToggle(GoColor* entry) {
  if (!entry || !entry->Dress()) return;
  DressOn(entry->Dress()->ID);
  FreshTypeShow();
}

void GoParent::DressOn(int id) {
  // The last argument tells the view whether the item is still locked, that is, only being tried
  // on.
  if (DressUpView* screen = dressView.Get()) screen->OnRoleDressReset(id, true, !Storage::GetIsItemUnlock(id));
}

// Takes off whatever the list's slot holds, without checking that the item belongs to this list.
// DressOff ignores an empty slot.
void GoParent::SwitchShopListOff(const ShopListData& list) {
  ShowColorStute(BarShowStute::Hide);
  DressOff(GetDressIDOnRoleDataByPart(list.GoodsTy));
}

void GoParent::DressOff(int id) {
  if (id <= 0) return;
  if (DressUpView* screen = dressView.Get()) screen->OnRoleDressReset(id, false, false);
}

// Slides the bar in or out. The recorded state changes only when a slide ends, so asking for
// "show" halfway through a hide matches the old state and puts the bar straight back in its shown
// place.
void GoParent::SetListBarShowStute(BarShowStute stute) {
  slideTween.Kill();
  Vec2 shown = ShownPlace(), hidden = HiddenPlace();
  if (stute == _barStute) {
    node()->SetAnchoredPosition(stute == BarShowStute::Show ? shown : hidden);
    if (goBar) goBar->SetActive(stute == BarShowStute::Show);
    if (stute == BarShowStute::Hide) OnHidden();
    return;
  }
  if (goBar) goBar->SetActive(true);
  if (stute == BarShowStute::Show) {
    node()->SetAnchoredPosition(hidden);
    slideTween = DOAnchorPos(node(), shown, kSlideSeconds).SetEase(Ease::OutCubic).OnComplete([this] {
      _barStute = BarShowStute::Show;
    });
  } else {
    // Runs as the slide starts, not when it ends; a repeated hide request runs it again above.
    OnHidden();
    slideTween = DOAnchorPos(node(), hidden, kSlideSeconds).SetEase(Ease::InCubic).OnComplete([this] {
      _barStute = BarShowStute::Hide;
      if (goBar) goBar->SetActive(false);
    });
  }
}

// Starts a fade that Update carries on. A request for the recorded state sets the final look at
// once, so moving between colourful lists does not fade the row again.
void GoParent::ShowColorStute(BarShowStute stute) {
  colorFade_.on = false;
  if (!goColorBar) return;
  if (stute == _colorBarStute) {
    if (goColorBox) goColorBox->alpha = stute == BarShowStute::Show ? 1 : 0;
    goColorBar->SetActive(stute == BarShowStute::Show);
    return;
  }
  goColorBar->SetActive(true);
  bool show = stute == BarShowStute::Show;
  if (!goColorBox) {
    _colorBarStute = stute;
    goColorBar->SetActive(show);
    return;
  }
  goColorBox->alpha = show ? 0 : 1;
  colorFade_ = {true, show, stute, 0};
  // The row counts as shown at once, so taps on its entries work while it fades in.
  if (show) _colorBarStute = stute;
}

// Advances the colour row's fade by elapsed game time: 0.125 s of the 0.5 s gives t = 0.25, which
// is eased before it becomes the opacity.
void GoParent::Update() {
  if (!colorFade_.on) return;
  Engine* engine = Engine::Current();
  if (!engine || !goColorBox) {
    colorFade_.on = false;
    return;
  }
  colorFade_.elapsed += float(engine->GetTime().deltaTime);
  float t = std::min(1.f, colorFade_.elapsed / float(kSlideSeconds));
  float k = EaseAt(kDefaultEase, t);
  goColorBox->alpha = colorFade_.show ? k : 1 - k;
  if (t < 1) return;
  colorFade_.on = false;
  _colorBarStute = colorFade_.stute;
  // The row stays active until the fade-out is over, or it would vanish at the first frame.
  if (!colorFade_.show && goColorBar) goColorBar->SetActive(false);
}

// --- the clothes bar ---

void GoDressUp::BindBar(Binder& b, const std::string& at, Node* entries) {
  GoParent::BindBar(b, at, entries);
  btnMakeUp = b.Get<Button>(at + "/goBar/btnMakeUp");
  handAnim = b.Node(at + "/goBar/btnMakeUp/handAnim");
}

void GoDressUp::InitDressUp(const std::vector<const TypeData*>& goods, std::function<void()> OnMakeUp) {
  // Hair is the opening slot, so `goods` has to contain it.
  Init(goods, PrimpType::DressUp, GoodsType::Hair);
  if (btnMakeUp) {
    // The bar can be initialised again; without this each earlier listener would still answer the
    // button.
    btnMakeUp->onClick.RemoveAllListeners();
    btnMakeUp->onClick.AddListener(
        [this, OnMakeUp] {
          if (handAnim) handAnim->SetActive(false);
          // Moving on to make-up also counts as leaving the slot, so a tried-on item is put away
          // before the callback runs.
          FreshUnlockDress(TypeEntry(_curShowType));
          if (OnMakeUp) OnMakeUp();
        },
        this);
  }
  int level = Global::CTD && Global::CTD->levelData ? Global::CTD->levelData->ID : 0;
  // The hint shows only while the theme's level is 2 or 3; without level data it is 0 and the hint
  // stays off.
  if (handAnim) handAnim->SetActive(level == 2 || level == 3);
  // The first dress-up's guide points at the list row for picking a hairstyle, a dress and
  // shoes (steps 2, 5, 8) and at the colour row for their colours (3, 6, 9).
  Node* lists = scrollGoodBar ? scrollGoodBar->node() : nullptr;
  for (int step : {2, 5, 8}) Global::AddGuideInfo("DressUpView", step, lists);
  for (int step : {3, 6, 9}) Global::AddGuideInfo("DressUpView", step, goColorBar);
  ApplyScrollRule();
}

void GoDressUp::ApplyScrollRule() {
  // The slot row stays locked while the dress-up step is 0. RowSnap checks the same flag, so a
  // locked row does not settle either.
  if (scrollTypeBar) scrollTypeBar->vertical = Storage::DressUpStep() > 0;
}

// Works only for an item whose list is in the row now. The switch is notified, so the item comes
// off as if the player had tapped the entry.
void GoDressUp::TurnGoShopListItemOff(int dressid) {
  if (dressid <= 0) return;
  const int* listId = _dicDressItem.Find(dressid);
  if (!listId) return;
  if (GoShopList* e = ListEntry(*listId))
    if (e->ToggleSelecet) e->ToggleSelecet->SetIsOn(false);
}

// This bar slides sideways and keeps its current height; only x differs between the two places.
Vec2 GoDressUp::ShownPlace() const { return {0, node()->AnchoredPosition().y}; }
Vec2 GoDressUp::HiddenPlace() const { return {1080, node()->AnchoredPosition().y}; }
void GoDressUp::OnHidden() {
  if (handAnim) handAnim->SetActive(false);
}

// --- the face bar ---

void GoMakeUp::InitMakeUp(const std::vector<const TypeData*>& goods) {
  Init(goods, PrimpType::MakeUp, GoodsType::Blusher);
  ApplyScrollRule();
}

void GoMakeUp::ApplyScrollRule() {
  // The face bar's slot row is locked during step 1 only, unlike the clothes bar's, which is
  // locked at step 0.
  if (scrollTypeBar) scrollTypeBar->horizontal = Storage::DressUpStep() != 1;
}

// The face bar slides vertically and keeps its current x.
Vec2 GoMakeUp::ShownPlace() const { return {node()->AnchoredPosition().x, 0}; }
Vec2 GoMakeUp::HiddenPlace() const { return {node()->AnchoredPosition().x, -1920}; }

// The face bar's slot row is made again whenever the bar hides.
void GoMakeUp::OnHidden() { FreshTypes(); }

RR_REGISTER_COMPONENT(GoDressUp);
RR_REGISTER_COMPONENT(GoMakeUp);

}  // namespace rr
