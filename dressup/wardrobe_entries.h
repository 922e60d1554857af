#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/item_id.h"
#include "data/wardrobe_tables.h"
#include "platform/core/scheduler.h"
#include "shell/menu_top_view.h"
#include "shell/view_base.h"

namespace rr {

class GoParent;
class GoType;
class GoShopList;
class GoColor;

struct GoTypeData : ViewData {
  const TypeData* typedata = nullptr;
  std::function<void(GoType*, bool)> callback;
  Handle<ToggleGroup> group;
};

struct GoShopListData : ViewData {
  const ShopListData* shoplistdata = nullptr;
  std::function<void(GoShopList*, bool)> callback;
  Handle<ToggleGroup> group;
  Handle<GoParent> bar;  // the bar that made the entry (and its dress-up screen)
};

struct GoColorData : ViewData {
  const ShopListData* shoplistdata = nullptr;
  const DressData* dressdata = nullptr;
  std::function<void(GoColor*)> callback;
  Handle<ToggleGroup> group;
  Handle<GoParent> bar;
};

// A slot tab of a wardrobe bar: the slot's icon, its frame and highlight, the worn mark.
class GoType : public ViewBase {
  RR_COMPONENT(GoType)
 public:
  Image* ImgBoxBg = nullptr;
  Image* ImgSelect = nullptr;
  Image* ImgIcon = nullptr;
  Node* ImgLockIcon = nullptr;
  Node* ImgDressUp = nullptr;
  Toggle* ToggleSelecet = nullptr;
  std::vector<std::string> ListBoxBgSprite{"ui/slot_frame", "ui/slot_frame_face"};
  std::vector<std::string> ListSelectSprite{"ui/slot_select", "ui/slot_select_face"};
  std::vector<Color> IconColrList{{0.86f, 0.8f, 0.9f, 1}, {1, 1, 1, 1}};
  bool IsSelect = false;

  void Bind(Binder& b) override;
  void RegisterToggle() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void OnClick(bool ison);
  const TypeData* Type() const { return _data ? _data->typedata : nullptr; }
  GoodsType Slot() const;

 private:
  std::shared_ptr<GoTypeData> _data;
};

// A shop list of the current slot: its icon, the lock with its price or event mark, the trial
// countdown. Picking it puts the list's first item (or first colour) on the model.
class GoShopList : public ViewBase {
  RR_COMPONENT(GoShopList)
 public:
  Image* ImgIcon = nullptr;
  Node* goLock = nullptr;
  Image* ImgLockBg = nullptr;
  Image* ImgLockIcon = nullptr;
  Node* ImgActiveIcon = nullptr;
  Text* txtPrice = nullptr;
  Toggle* ToggleSelecet = nullptr;
  Node* GoTime = nullptr;
  Text* TextTime = nullptr;
  Button* m_BtnLock = nullptr;
  // Lock pictures: 2 cash, 3 diamonds (0 and 1 are the colour entry's).
  std::vector<std::string> LockIcons{"ui/icon_lock", "ui/lock_event", "ui/icon_cash", "ui/icon_diamond"};
  bool m_changeColor = true;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void RegisterToggle() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void OnClick(bool ison);
  void FreshLockIcon();
  void FreshTrailTime();
  void FreshBtnlock();
  void OnUnlockOutcome(GetWay way);
  const ShopListData* List() const { return _data ? _data->shoplistdata : nullptr; }

 private:
  std::shared_ptr<GoShopListData> _data;
  TaskId countdown_ = 0;
};

// One colour variant of a colourful list.
class GoColor : public ViewBase {
  RR_COMPONENT(GoColor)
 public:
  Image* ImgIcon = nullptr;
  Image* ImgLockIcon = nullptr;
  Toggle* ToggleSelecet = nullptr;
  std::vector<std::string> LockIcons{"ui/icon_lock", "ui/lock_event"};
  bool IsSelect = false;

  void Bind(Binder& b) override;
  void RegisterToggle() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void OnClick(bool ison);
  void FreshLock();
  void OnUnlockOutcome(GetWay way);
  const DressData* Dress() const { return _data ? _data->dressdata : nullptr; }
  const ShopListData* List() const { return _data ? _data->shoplistdata : nullptr; }

 private:
  std::shared_ptr<GoColorData> _data;
};

}  // namespace rr
