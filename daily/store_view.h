#pragma once
#include <memory>
#include <vector>

#include "data/daily_tables.h"
#include "platform/core/tween.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

struct StoreViewData : ViewData {
  int productid = 10;  // the ItemID the store was asked for: it chooses the scroll position
};

struct BunkItemData : ViewData {
  int getway = 0;  // ProductGetWay
  int productid = 0;
  std::vector<const ProductData*> productitems;
};

struct AdItemData : ViewData {
  const ProductData* productData = nullptr;
};
using VipItemData = AdItemData;

// An entry of the advertisement section: one rewarded video pays its fixed cash.
class AdItem : public ViewBase {
  RR_COMPONENT(AdItem)
 public:
  Text* txtReward = nullptr;
  Image* imgIcon = nullptr;
  Button* btnWatch = nullptr;
  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnClick();

 private:
  std::shared_ptr<AdItemData> _data;
};

// An entry of the VIP section: it leads to the VIP screen.
class VipItem : public ViewBase {
  RR_COMPONENT(VipItem)
 public:
  Image* imgIcon = nullptr;
  Button* btnGo = nullptr;
  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnClick();

 private:
  std::shared_ptr<AdItemData> _data;
};

// A section of the store: its title and its entries.
class BunkItem : public ViewBase {
  RR_COMPONENT(BunkItem)
 public:
  Text* txtTitle = nullptr;
  Node* content = nullptr;
  PoolManager adPool, vipPool;
  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  float Height() const;

 private:
  std::shared_ptr<BunkItemData> _data;
};

// The store: the advertisement section (cash for a video) and the VIP section.
class StoreView : public ViewBase {
  RR_COMPONENT(StoreView)
 public:
  ScrollRect* scroll = nullptr;
  Node* content = nullptr;
  PoolManager bunkPool;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  // Asked for another currency while open (the top bar's counters): scroll there.
  void MoveToTarget(int id);
  int CurrentProduct() const { return _productid; }
  bool IsBuilt() const { return _built; }
  // The content's height position for a currency: the top for cash, half-way for the rest.
  float TargetY(int id) const;

 private:
  void Build();
  void Relayout();
  std::vector<Handle<BunkItem>> _bunks;
  int _productid = 10;
  bool _built = false;
  TweenRef _move;
};

// Lets the menu open the store at a currency's section, and scroll it while it is current.
void InstallStoreHooks();

}  // namespace rr
