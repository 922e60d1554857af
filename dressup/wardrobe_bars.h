#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/data_enums.h"
#include "dressup/wardrobe_entries.h"
#include "platform/core/tween.h"
#include "shell/pool_manager.h"

namespace rr {

class DressUpView;

// A few id -> value pairs in a vector that keeps its room: clearing and refilling it, as the
// rows do at every tab switch, allocates nothing once it has held as many.
template <class V>
class EntryIndex {
 public:
  void clear() { pairs_.clear(); }
  const V* Find(int id) const {
    for (const auto& p : pairs_)
      if (p.first == id) return &p.second;
    return nullptr;
  }
  // Keeps the first value given for an id.
  void Add(int id, V v) {
    if (!Find(id)) pairs_.emplace_back(id, std::move(v));
  }
  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }

 private:
  std::vector<std::pair<int, V>> pairs_;
};

// A wardrobe bar: the slot row (one tab per slot the battle theme offers), the list row (the
// theme's shop lists of the chosen slot) and the colour row (the variants of a colourful
// list). Picking an entry puts its item on the model at once, owned or not; an unowned item
// is tried on and the dress-up screen offers it for sale.
class GoParent : public Behaviour {
 public:
  // Scene layout.
  PoolManager typepool, shoppool, colorpool;
  ScrollRect* scrollTypeBar = nullptr;
  ScrollRect* scrollGoodBar = nullptr;
  ScrollRect* scrollColorBar = nullptr;
  ToggleGroup* typeBar = nullptr;
  ToggleGroup* goodBar = nullptr;
  ToggleGroup* colorBar = nullptr;
  Node* goBar = nullptr;
  Node* goColorBar = nullptr;
  CanvasGroup* goColorBox = nullptr;
  Handle<DressUpView> dressView;

  // Binds the parts under the bar's node; `entries` holds the three entry templates.
  virtual void BindBar(Binder& b, const std::string& at, Node* entries);
  void Init(const std::vector<const TypeData*>& goods, PrimpType ptype, GoodsType defaultshow);
  void SetListBarShowStute(BarShowStute stute);
  void ShowColorStute(BarShowStute stute);
  void Update() override;  // the colour row's fade
  void OnSwitchType(GoodsType data);
  void ReFreshListBar() { OnSwitchType(_curShowType); }
  void OnSwitchRoleMode(PrimpType primp) { _primpType = primp; }
  void FreshTypes(bool keepSelection = true);
  void FreshTypeShow();
  void FreshUnlockDress(GoType* typeitem);
  int GetDressIDOnRoleDataByPart(GoodsType gty) const;
  // Scroll rule of the slot row for the tutorial step.
  virtual void ApplyScrollRule() {}

  void OnClickTypeToggle(GoType* item, bool ison);
  void OnClickShopListToggle(GoShopList* entry, bool isOn);
  void OnClickColorToggle(GoColor* entry);
  void SwitchShopListOn(const ShopListData& list);
  void SwitchShopListOff(const ShopListData& list);
  void DressOn(int id);
  void DressOff(int id);
  void FreshColor(const ShopListData& list);
  bool ListValidOrLogged(const ShopListData& list);

  BarShowStute BarStute() const { return _barStute; }
  BarShowStute ColorBarStute() const { return _colorBarStute; }
  GoodsType CurShowType() const { return _curShowType; }
  PrimpType Primp() const { return _primpType; }
  GoType* TypeEntry(GoodsType slot) const;
  GoShopList* ListEntry(int shoplistid) const;
  GoColor* ColorEntry(int itemid) const;
  const std::map<GoodsType, std::map<int, std::vector<int>>>& Catalogue() const { return _dressupdic; }

 protected:
  // Where the bar sits when shown and when hidden.
  virtual Vec2 ShownPlace() const = 0;
  virtual Vec2 HiddenPlace() const = 0;
  virtual void OnHidden() {}
  void LayOut(ScrollRect* row, const std::vector<Handle<Node>>& entries, Vec2 cell, bool horizontal);

  BarShowStute _barStute = BarShowStute::Show;
  BarShowStute _colorBarStute = BarShowStute::Hide;
  PrimpType _primpType = PrimpType::DressUp;
  GoodsType _curShowType = GoodsType::Hair;
  std::map<GoodsType, std::map<int, std::vector<int>>> _dressupdic;
  std::vector<GoodsType> _slotOrder;
  std::map<GoodsType, Handle<GoType>> _dicTypeItem;
  EntryIndex<Handle<GoShopList>> _dicShopListItem;
  EntryIndex<Handle<GoColor>> _dicItem;
  EntryIndex<int> _dicDressItem;
  // The colour row fades in or out over the slide time, stepped here each frame rather than by a
  // tween, so a tab switch that shows or hides the row allocates nothing.
  struct ColorFade {
    bool on = false;
    bool show = false;
    BarShowStute stute = BarShowStute::Hide;
    float elapsed = 0;
  } colorFade_;
  TweenRef slideTween;
  // Made once and reused, so switching tabs and lists allocates nothing once warm: each slot's
  // open lists, each entry's data record, and the entries being laid out.
  std::map<GoodsType, std::vector<const ShopListData*>> _slotLists;
  std::map<int, std::shared_ptr<GoShopListData>> _listData;
  std::map<int, std::shared_ptr<GoColorData>> _colorData;
  std::vector<Handle<Node>> _placed;
};

// The clothes bar on the right: it slides out sideways.
class GoDressUp : public GoParent {
  RR_COMPONENT(GoDressUp)
 public:
  Button* btnMakeUp = nullptr;
  Node* handAnim = nullptr;

  void BindBar(Binder& b, const std::string& at, Node* entries) override;
  void InitDressUp(const std::vector<const TypeData*>& goods, std::function<void()> OnMakeUp);
  void TurnGoShopListItemOff(int dressid);
  void ApplyScrollRule() override;

 protected:
  Vec2 ShownPlace() const override;
  Vec2 HiddenPlace() const override;
  void OnHidden() override;
};

// The face bar at the bottom: it slides down.
class GoMakeUp : public GoParent {
  RR_COMPONENT(GoMakeUp)
 public:
  void InitMakeUp(const std::vector<const TypeData*>& goods);
  void ApplyScrollRule() override;

 protected:
  Vec2 ShownPlace() const override;
  Vec2 HiddenPlace() const override;
  void OnHidden() override;
};

}  // namespace rr
