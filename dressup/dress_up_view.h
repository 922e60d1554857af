#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "data/data_enums.h"
#include "data/item_id.h"
#include "dressup/role_body_data.h"
#include "dressup/wardrobe_bars.h"
#include "platform/core/tween.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

class RoleBody;
class Animator;

enum class DressUpMode { Normal = 1, Fight = 2, Edit = 3 };

// The dress-up screen's view data.
struct DressUpData : ViewData {
  DressUpMode DressMode = DressUpMode::Normal;
  int ID = 0;
  int ThemeID = 0;
};
using DressUpViewData = DressUpData;

// Where the player dresses the model for a battle: the level's body on the brief's backdrop,
// the wardrobe bars of the theme, the make-up close-up, random outfits, reset, the tuck
// switch, the unlock row for items tried on, and finishing into the battle. A first-run
// tutorial runs through it on the "dress_up_step" counter.
class DressUpView : public ViewBase {
  RR_COMPONENT(DressUpView)
 public:
  // Scene layout.
  PoolManager trailPool;
  GoDressUp* _dressUpBar = nullptr;
  GoMakeUp* _makeUpBar = nullptr;
  RoleBody* _roleBody = nullptr;
  Node* goUI = nullptr;
  Button* btnBg = nullptr;
  Image* ImgUnlockBg = nullptr;
  Node* goRolePot = nullptr;
  Node* rectDressPot = nullptr;
  Node* rectMakePot = nullptr;
  Image* imgDressBg = nullptr;
  Node* goBtnList = nullptr;
  Button* btnHideUI = nullptr;
  Button* btnFinish = nullptr;
  Button* btnReset = nullptr;
  Button* btnRandom = nullptr;
  Button* btnBackDressUp = nullptr;
  Button* btnThemeTip = nullptr;
  Node* toggleMaskSwitchParent = nullptr;
  Toggle* toggleMaskSwitch = nullptr;
  Node* goUnlockBoxDot = nullptr;
  Animator* makeupZhuanchang1 = nullptr;
  Animator* makeupZhuanchang2 = nullptr;
  Node* randAdIcon = nullptr;
  Node* randFreeIcon = nullptr;
  Text* randFreeCount = nullptr;
  Text* TipsText = nullptr;
  // The unlock row.
  Node* BtnBottom = nullptr;
  Button* btnAD = nullptr;
  Button* btnBuy = nullptr;
  Button* btnDiamond = nullptr;
  Text* textPrice = nullptr;
  Text* textDiamondPrice = nullptr;
  Image* imgBuyItemIcon = nullptr;
  Text* txtBuyItemTip = nullptr;
  Text* txtADTip = nullptr;
  Text* txtCashBuyTip = nullptr;
  Text* txtDiamondBuyTip = nullptr;
  Node* goMakeUpUnlockbox = nullptr;
  Node* goUnlockBoxMask = nullptr;
  Node* goUnlockBox = nullptr;
  Node* goBottomBtnMakeUpDot = nullptr;
  Button* btnCloseUnlockBox = nullptr;
  std::vector<Color> priceInfoColor{{0.42f, 0.2f, 0.36f, 1}, {1, 1, 1, 1}};

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void FreshView() override;
  void RegisterButtons() override;
  void RegisterToggle() override;

  const std::shared_ptr<DressUpData>& Data() const { return _data; }
  RoleBodyDataPtr ShowRoleData() const;
  PrimpType CurPrimpType() const { return _curPrimpType; }
  bool IsUIShow() const { return _isUIShow; }
  bool IsUnlockRowShown() const;

  void InitFightView();
  void PushThemeTaskInfoView();
  void OnRoleDressReset(int dressid, bool ison, bool iscleareffect);
  void FreshMaskSwitch();
  void OnToggleMaskSwitch(bool ison);
  void ShowRoleStarEffOnPart(GoodsType gtype);
  void TurnGoShopListItemOff(int dressid);
  void OnClickedBg();
  void OnSwitchDressUpOrMakeUp(PrimpType ptype);
  void OnRoleSwitch(PrimpType ptype);
  void RecordMakeUp();
  std::map<GoodsType, int> GetMakeUpChanges();
  void OnClickedRandom();
  void FreshRandInfo();
  void OnClickedReset();
  void OnReseRole();
  void OnClickedFinishDress();
  void OnBackCallBack();
  void OnClickTopBack();

  // The unlock row: `T` is the entry that asks (GoShopList or GoColor), `itemid` the price
  // currency (Cash or Diamond). `offered` is the item the offer is for (0: not known).
  template <class T>
  void FreshBtnBottom(BarShowStute statu, ItemID itemid, int price, std::function<void(GetWay)> callback,
                      int offered = 0) {
    FreshBtnBottom(statu, itemid, price, std::move(callback), std::is_same_v<T, GoColor>, offered);
  }
  void FreshBtnBottom(BarShowStute statu, ItemID itemid, int price, std::function<void(GetWay)> callback, bool isColor,
                      int offered);
  void HideUnlockRow() { FreshBtnBottom(BarShowStute::Hide, ItemID::Cash, 0, nullptr, false, 0); }
  void OnClickAD();
  void OnClickBuy(ItemID itemid);
  void GoToModuleByCurrencyShort(ItemID id);
  void OnCloseUnlockBox();
  void ShowRoleTailEffOnPart(GoodsType gtype, Node* start);

  std::function<void(GetWay)> OnClickCallBack;
  bool IsBottomUnlockColor = false;

 private:
  void OpenBattle();
  void FailedCheckPrompt(const std::string& text);
  void ReturnFromUnlock(GetWay way);
  void HideUIButtonDown();
  void HideUIButtonUp();
  void PlayTransition(Animator* anim);
  bool CheckOutfit();
  std::shared_ptr<DressUpData> _data = std::make_shared<DressUpData>();
  bool _isUIShow = true;
  bool _isToggleMaskSwitchShow = false;
  PrimpType _curPrimpType = PrimpType::DressUp;
  std::map<GoodsType, int> MakeUpRecord;
  int _price = 0;
  int _offered = 0;
  ItemID _priceItem = ItemID::Cash;
  Vec2 _btnFinishPlace;
};

}  // namespace rr
