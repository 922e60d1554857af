/*
 * Runs the screen where a model is dressed and made up for the theme in Global::CTD, locked items
 * are bought or unlocked by video, and the finished outfit goes on to the battle. Open calls
 * InitFightView, which starts from a default outfit and fills two item bars; after that
 * _curPrimpType says whether the dress or the make-up mode is up. An offered item arrives through
 * FreshBtnBottom, which holds its callback in OnClickCallBack until a purchase, a video or a close
 * answers it. _isUIShow tells OnClickedBg which way to slide the controls, so code that wants them
 * back sets it to false first. Delayed steps are filed under GetID(), and Close cancels them.
 */
#include "dressup/dress_up_view.h"

#include <algorithm>

#include "battle/theme/custom_theme_data.h"
#include "daily/ad_unlock_view.h"
#include "daily/every_task_logic.h"
#include "daily/store_view.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "dressup/dress_up_links.h"
#include "dressup/item_ownership.h"
#include "dressup/role_body.h"
#include "dressup/role_body_pictures.h"
#include "dressup/trail_effect.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/menu_view.h"
#include "shell/prompt_box_view.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "services/sdk_view.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {

// One duration for the slides and the zoom into make-up, so that controls which start together
// also arrive together.
constexpr double kMove = 0.5;
constexpr int kModeDressUp = 2, kModeMakeUp = 3;
// Local x of the model while the dress controls are up; OnClickedBg slides it to 0 when they go
// and back here when they return.
constexpr float kModelDressX = -200;
// Going into make-up enlarges the model about 4.2 times (3.75 / 0.9).
constexpr float kMakeUpScale = 3.75f, kDressScale = 0.9f;

void Sound(Audio a) {
  if (Global::A) Global::A->PlaySound(a);
}

Scheduler& Sched() { return Engine::Current()->GetScheduler(); }

// Gives null unless the menu is open, so a caller needs one null test before it touches the top
// bar.
MenuView* Menu() {
  return Global::VM && Global::VM->IsViewOpened("MenuView") ? Global::VM->GetView<MenuView>() : nullptr;
}

void SetTopStatu(int mode, std::function<void()> back) {
  if (MenuView* m = Menu()) m->SetTopStatu(CurrencyMode(mode), std::move(back));
}

// A rewarded video for placement `des`; without the services facade nothing is earned.
void ShowReward(std::function<void(bool)> done, const std::string& des) {
  // On this path done is not called at all, so a caller must not count on it for clean-up.
  if (!Global::SDK) {
    Log::Error("SDKView没有打开: " + des);
    return;
  }
  Global::SDK->ShowReward(std::move(done), des);
}

void ShowInterstitial(AdDes des) {
  Log::Info(std::string("插屏广告请求: ") + AdDesName(des));
  if (Global::SDK) Global::SDK->ShowInterstitial(nullptr, des, 1);
}

// Relies on the make-up slots being consecutive enum values. RecordMakeUp loops over the same
// bounds, so a new make-up slot has to lie between Blusher and Lipstick.
bool IsMakeUpSlot(GoodsType g) { return int(g) >= int(GoodsType::Blusher) && int(g) <= int(GoodsType::Lipstick); }

void SetInert(Button* b, bool inert) {
  if (b) b->interactable = !inert;
}

// Switches the whole node, not just the component, and ignores null, so callers can pass widgets
// that were not bound.
template <class C>
void Show(C* c, bool on) {
  if (c) c->node()->SetActive(on);
}

// Builds a box from text ids. A text of 0 leaves the content empty for the caller to fill, as
// FailedCheckPrompt does, and a b2 of 0 gives a one-button box in which c2 plays no part. Box
// callbacks receive a button's label, so callers that need to tell the buttons apart keep a copy
// of btn1Text or btn2Text to compare with.
std::shared_ptr<PromptBoxViewData> Prompt(int text, int b1, popBtnColorType c1, int b2, popBtnColorType c2) {
  auto d = std::make_shared<PromptBoxViewData>();
  d->Content = text > 0 ? FormatText(std::to_string(text)) : "";
  d->btn1Text = FormatText(std::to_string(b1));
  d->btn1Color = c1;
  if (b2 > 0) {
    d->btn2Text = FormatText(std::to_string(b2));
    d->btn2Color = c2;
  } else {
    d->isOneBtn = true;
  }
  return d;
}

}  // namespace

// The ids listed for each box are the ones the code below puts there: 10054, for example, is a
// prompt's content, with 10052 and 10046 on its two buttons.
RR_TEXT_BOX("DressUpView", "goUI/BtnBottom/txtBuyItemTip", "10126");
RR_TEXT_BOX("DressUpView", "goUI/BtnBottom/btnAD/txtADTip", "10124", "10125");
RR_TEXT_BOX("PromptBoxView", "BG/txtContent", "10053", "10054", "10086", "10089", "10099");
RR_TEXT_BOX("PromptBoxView", "BG/btn1/text", "10037", "10038", "10052", "10058");
RR_TEXT_BOX("PromptBoxView", "BG/btn2/text", "10037", "10038", "10046");

// Finds the widgets by their path in the prefab, so moving or renaming a node there means changing
// its path here as well.
void DressUpView::Bind(Binder& b) {
  imgDressBg = b.Get<Image>("imgDressBg");
  btnBg = b.Get<Button>("btnBg");
  goRolePot = b.Node("goRolePot");
  rectDressPot = b.Node("goRolePot/rectDressPot");
  rectMakePot = b.Node("goRolePot/rectMakePot");
  goUI = b.Node("goUI");
  ImgUnlockBg = b.Get<Image>("goUI/ImgUnlockBg");
  goBtnList = b.Node("goUI/goBtnList");
  btnReset = b.Get<Button>("goUI/goBtnList/btnReset");
  btnRandom = b.Get<Button>("goUI/goBtnList/btnRandom");
  randAdIcon = b.Node("goUI/goBtnList/btnRandom/randAdIcon");
  randFreeIcon = b.Node("goUI/goBtnList/btnRandom/randFreeIcon");
  randFreeCount = b.Get<Text>("goUI/goBtnList/btnRandom/randFreeIcon/randFreeCount");
  btnThemeTip = b.Get<Button>("goUI/btnThemeTip");
  btnHideUI = b.Get<Button>("goUI/btnHideUI");
  btnFinish = b.Get<Button>("goUI/btnFinish");
  btnBackDressUp = b.Get<Button>("goUI/btnBackDressUp");
  toggleMaskSwitchParent = b.Node("goUI/toggleMaskSwitchParent");
  toggleMaskSwitch = b.Get<Toggle>("goUI/toggleMaskSwitchParent/toggleMaskSwitch");
  TipsText = b.Get<Text>("goUI/TipsText");
  goMakeUpUnlockbox = b.Node("goUI/goMakeUpUnlockbox");
  goUnlockBoxMask = b.Node("goUI/goMakeUpUnlockbox/goUnlockBoxMask");
  goUnlockBox = b.Node("goUI/goMakeUpUnlockbox/goUnlockBox");
  BtnBottom = b.Node("goUI/BtnBottom");
  imgBuyItemIcon = b.Get<Image>("goUI/BtnBottom/imgBuyItemIcon");
  txtBuyItemTip = b.Get<Text>("goUI/BtnBottom/txtBuyItemTip");
  btnAD = b.Get<Button>("goUI/BtnBottom/btnAD");
  txtADTip = b.Get<Text>("goUI/BtnBottom/btnAD/txtADTip");
  btnBuy = b.Get<Button>("goUI/BtnBottom/btnBuy");
  textPrice = b.Get<Text>("goUI/BtnBottom/btnBuy/textPrice");
  txtCashBuyTip = b.Get<Text>("goUI/BtnBottom/btnBuy/txtCashBuyTip");
  btnDiamond = b.Get<Button>("goUI/BtnBottom/btnDiamond");
  textDiamondPrice = b.Get<Text>("goUI/BtnBottom/btnDiamond/textDiamondPrice");
  txtDiamondBuyTip = b.Get<Text>("goUI/BtnBottom/btnDiamond/txtDiamondBuyTip");
  btnCloseUnlockBox = b.Get<Button>("goUI/BtnBottom/btnCloseUnlockBox");
  goUnlockBoxDot = b.Node("goUnlockBoxDot");
  goBottomBtnMakeUpDot = b.Node("goBottomBtnMakeUpDot");
  makeupZhuanchang1 = b.Get<Animator>("makeupZhuanchang1");
  makeupZhuanchang2 = b.Get<Animator>("makeupZhuanchang2");
  Node* entries = b.Node("Entries");
  _dressUpBar = b.Get<GoDressUp>("goUI/GoDressUp");
  _makeUpBar = b.Get<GoMakeUp>("goUI/GoMakeUp");
  if (_dressUpBar) {
    // Both bars share the Entries node and reach back to this view through a Handle, which gives
    // null once the view is gone.
    _dressUpBar->BindBar(b, "goUI/GoDressUp", entries);
    _dressUpBar->dressView = Handle<DressUpView>(this);
  }
  if (_makeUpBar) {
    _makeUpBar->BindBar(b, "goUI/GoMakeUp", entries);
    _makeUpBar->dressView = Handle<DressUpView>(this);
  }
  trailPool = PoolManager(b.Node("Trails/TrailEffect"), b.Node("Trails"));
  // The model is the character view's own prefab, placed on the screen once.
  if (goRolePot && !goRolePot->FindChild("RoleBody"))
    if (PrefabPtr model = Engine::Current()->Get<Resources>().LoadPrefab("Prefabs/RoleBody"))
      model->Instantiate(goRolePot);
  // Looked up after the prefab has been placed, because the path may not exist before that.
  _roleBody = b.Get<RoleBody>("goRolePot/RoleBody");
  // Saved before a slide can move the button; Open takes the x from here when it puts the button
  // back below.
  if (btnFinish) _btnFinishPlace = btnFinish->node()->AnchoredPosition();
}

void DressUpView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (auto d = std::dynamic_pointer_cast<DressUpData>(data)) _data = d;
  SetBackCallback([this] { OnClickTopBack(); });
  // Storage::SetRandFree fires this event, so the number on the random button follows each change
  // without the caller redrawing it.
  EventHub::FreshRandInfo.Set([this] { FreshRandInfo(); }, GetID());
  if (_canvas) _canvas->sortingOrder = 200;
  // The dot marks the spot for the make-up unlock box. World positions are copied because the dot
  // and the box hang under different parents.
  if (goUnlockBoxDot) {
    Vec3 at = goUnlockBoxDot->WorldPosition();
    if (goUnlockBox) goUnlockBox->SetWorldPosition(at);
    if (goUnlockBoxMask) goUnlockBoxMask->SetWorldPosition(at);
  }
}

void DressUpView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnFinish, [this] { OnClickedFinishDress(); }, true);
  ButtonExtension::AddListener(
      btnBackDressUp, [this] { OnBackCallBack(); }, true);
  ButtonExtension::AddListener(
      btnReset, [this] { OnClickedReset(); }, true);
  ButtonExtension::AddListener(
      btnRandom, [this] { OnClickedRandom(); }, true);
  ButtonExtension::AddListener(
      btnHideUI,
      [this] {
        // Open registers this button as target 10 of the same guide, so the press is reported
        // before the controls start to slide.
        EventHub::FreshGuide.Invoke("DressUpView", 10);
        OnClickedBg();
      },
      true);
  ButtonExtension::AddListener(
      btnBg,
      [this] {
        // A tap on the backdrop closes an open unlock row first; only without a row does it bring
        // hidden controls back.
        if (IsUnlockRowShown()) {
          // Copied before the row is hidden, because a Hide pass through FreshBtnBottom sets
          // OnClickCallBack to null.
          std::function<void(GetWay)> cb = OnClickCallBack;
          HideUnlockRow();
          if (cb) cb(GetWay::关闭);
          Show(btnBackDressUp, _curPrimpType == PrimpType::MakeUp);
        } else if (!_isUIShow) {
          OnClickedBg();
        }
      },
      true);
  ButtonExtension::AddListener(
      btnAD, [this] { OnClickAD(); }, false);
  ButtonExtension::AddListener(
      btnBuy, [this] { OnClickBuy(ItemID::Cash); }, false);
  ButtonExtension::AddListener(
      btnDiamond, [this] { OnClickBuy(ItemID::Diamond); }, false);
  ButtonExtension::AddListener(
      btnCloseUnlockBox, [this] { OnCloseUnlockBox(); }, true);
  if (goUnlockBoxMask)
    if (auto* box = goUnlockBoxMask->GetComponent<Button>())
      ButtonExtension::AddListener(
          box, [this] { OnCloseUnlockBox(); }, true);
  ButtonExtension::AddListener(
      btnThemeTip, [this] { PushThemeTaskInfoView(); }, true);
}

void DressUpView::RegisterToggle() {
  ViewBase::RegisterToggle();
  if (toggleMaskSwitch) toggleMaskSwitch->onValueChanged.AddListener([this](bool on) { OnToggleMaskSwitch(on); }, this);
}

// Hands out the model's own record, not a copy, so whoever receives it sees later changes to the
// outfit. Null without a model.
RoleBodyDataPtr DressUpView::ShowRoleData() const { return _roleBody ? _roleBody->Data : nullptr; }

bool DressUpView::IsUnlockRowShown() const { return BtnBottom && BtnBottom->ActiveSelf(); }

// The outfit, bars and controls are set up again only in dress mode. Reopened in make-up mode, the
// screen keeps what it had and just registers its guide targets again.
void DressUpView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (_curPrimpType == PrimpType::DressUp) {
    if (auto d = std::dynamic_pointer_cast<DressUpData>(data)) _data = d;
    if (Global::CTD && Global::CTD->themeData && Global::A) {
      Audio music = Audio(Global::CTD->themeData->BgMusic);
      // A theme whose track is already playing lets it run on instead of starting it over.
      if (Global::A->CurMusicID != music) Global::A->PlayMusic(music);
    }
    Show(TipsText, false);
    _isUIShow = true;
    // The backdrop takes no taps while the controls are up; OnClickedBg and the unlock row switch
    // it on when a tap there has a meaning.
    SetInert(btnBg, true);
    // A screen left while its interface was hidden comes back with the interface in place.
    float w = node()->LocalRect().w;
    // Slides still running are stopped first, otherwise they would overwrite the positions set
    // below.
    for (Node* n : {goBtnList, toggleMaskSwitchParent, btnHideUI ? btnHideUI->node() : nullptr}) DOKill(n);
    Show(goBtnList, true);
    // At a width of 1080 this gives x = 20 - 540 = -520. OnClickedBg slides the list back to the
    // same place, so the two sums must agree.
    if (goBtnList) goBtnList->SetLocalPosition({20 - w / 2, goBtnList->LocalPosition().y, 0});
    if (toggleMaskSwitchParent)
      toggleMaskSwitchParent->SetAnchoredPosition({130, toggleMaskSwitchParent->AnchoredPosition().y});
    if (btnHideUI) {
      Show(btnHideUI, true);
      SetInert(btnHideUI, false);
      btnHideUI->node()->SetAnchoredPosition({btnHideUI->node()->AnchoredPosition().x, 120});
    }
    if (btnFinish) {
      DOKill(btnFinish->node());
      // The finish button waits at y -200 and rises to 180 when OnClickedBg clears the other
      // controls away.
      btnFinish->node()->SetAnchoredPosition({_btnFinishPlace.x, -200});
      Show(btnFinish, false);
    }
    Show(ImgUnlockBg, false);
    Show(goMakeUpUnlockbox, false);
    Show(btnBackDressUp, false);
    Show(btnThemeTip, true);
    InitFightView();
  }
  // Done on each open, in either mode, so that guide targets 10 and 11 refer to the current hide
  // and finish buttons, or to null if they are not bound.
  Global::AddGuideInfo("DressUpView", 10, btnHideUI ? btnHideUI->node() : nullptr);
  Global::AddGuideInfo("DressUpView", 11, btnFinish ? btnFinish->node() : nullptr);
}

// Several delayed steps capture this view directly, so they have to be dropped before it closes.
void DressUpView::Close() {
  Sched().CancelAll(GetID());
  ViewBase::Close();
}

void DressUpView::FreshView() {
  SetTopStatu(_curPrimpType == PrimpType::MakeUp ? kModeMakeUp : kModeDressUp, BackCallback());
}

// Starts a new outfit for the current theme: the model gets default data, then the body and
// backdrop of the level and its task, and the theme's slots are shared out between the two bars.
// What was worn before is replaced. Without a model or default data it returns before the bars are
// filled.
void DressUpView::InitFightView() {
  Show(goUI, true);
  const CustomThemeData* ctd = Global::CTD.get();
  int themeId = ctd && ctd->themeData ? ctd->themeData->ID : 0;
  Log::Info("当前主题信息:" + std::to_string(themeId));
  if (!_roleBody) return;
  _roleBody->node()->SetActive(true);
  RoleBodyDataPtr data = GameDataTool::GetDefaultRoleBodyData(kDressScale);
  if (!data) return;
  data->primpType = PrimpType::DressUp;
  Node* model = _roleBody->node();
  DOKill(model);
  // The anchors are set back to the middle before the position, since an anchored position is
  // measured from them and make-up mode moves them to the bottom edge.
  model->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  model->SetLocalScale({kDressScale, kDressScale, 1});
  if (rectDressPot) model->SetAnchoredPosition(rectDressPot->AnchoredPosition());
  _roleBody->ReView(std::make_shared<RoleBodyViewData>(data));
  Vec3 p = model->LocalPosition();
  // Replaces only x; y and z keep the place set above.
  model->SetLocalPosition({kModelDressX, p.y, p.z});
  // An id of 0 stands for none, in which case the default data's own body or backdrop is left in
  // place.
  int body = ctd && ctd->levelData ? ctd->levelData->bodyDressid : 0;
  int bg = ctd && ctd->themeTaskData ? ctd->themeTaskData->BgDressid : 0;
  if (body > 0) data->dicBodyID().Set(GoodsType::Body, body);
  if (bg > 0) data->dicBodyID().Set(GoodsType::BackGround, bg);
  if (body > 0) OnRoleDressReset(body, true, false);
  if (bg > 0) OnRoleDressReset(bg, true, false);

  std::vector<const TypeData*> dress, face;
  // A theme without slots is logged, and both bars are still set up, with empty lists.
  if (auto slots = GameDataTool::GetTypeCache(themeId)) {
    for (const TypeData* t : *slots) {
      if (!t) continue;
      (t->PrimpTy == PrimpType::MakeUp ? face : dress).push_back(t);
    }
  } else {
    Log::Error("当前主题不存在: " + std::to_string(themeId));
  }
  _curPrimpType = PrimpType::DressUp;
  if (_makeUpBar) {
    _makeUpBar->Init(face, PrimpType::MakeUp, GoodsType::Blusher);
    _makeUpBar->ApplyScrollRule();
    _makeUpBar->SetListBarShowStute(BarShowStute::Hide);
  }
  if (_dressUpBar) {
    _dressUpBar->OnSwitchRoleMode(PrimpType::DressUp);
    // The action given to the dress bar is a way into make-up mode; the finish button's prompts
    // are the other.
    _dressUpBar->InitDressUp(dress, [this] { OnSwitchDressUpOrMakeUp(PrimpType::MakeUp); });
    _dressUpBar->SetListBarShowStute(BarShowStute::Show);
  }
  // The unlock row's place in dress mode. OnRoleSwitch moves the row to the make-up dot and later
  // back to this same point, so the numbers must match there.
  if (BtnBottom) BtnBottom->SetLocalPosition({-170, -810, 0});
  FreshRandInfo();
  HideUnlockRow();
  PushThemeTaskInfoView();
}

// Runs at the start of dressing and again from btnThemeTip. The brief comes after 0.2 and, at
// tutorial step 0, the guide after 0.5, so the guide opens later than the brief. The brief is
// handed a close action that reports step 1 to that guide.
void DressUpView::PushThemeTaskInfoView() {
  Sched().Delay(GetID(), 0.2, [] {
    if (!DressUpLinks::PushThemeInfo) {
      Log::Error("ThemeInfoView: 没有主题简报");
      return;
    }
    DressUpLinks::PushThemeInfo([] { EventHub::FreshGuide.Invoke("DressUpView", 1); });
  });
  if (Storage::DressUpStep() == 0)
    Sched().Delay(GetID(), 0.5, [] {
      auto d = std::make_shared<GuideViewData>();
      d->GuideName = "DressUpView";
      if (Global::VM) Global::VM->OpenView<GuideView>(d);
    });
}

// Puts an item on or takes it off. Clothes and make-up go through the model, while a backdrop is
// loaded into imgDressBg and recorded here. Taking a backdrop off changes nothing, as it can only
// be replaced by another. iscleareffect matters only for make-up being put on.
void DressUpView::OnRoleDressReset(int dressid, bool ison, bool iscleareffect) {
  const DressData* item = GameDataTool::GetDressData(dressid);
  if (!item || !_roleBody || !_roleBody->Data) return;
  if (!ison) {
    if (item->GoodsTy != GoodsType::BackGround) _roleBody->OnClearDressOnPart(item->GoodsTy);
  } else if (item->GoodsTy == GoodsType::BackGround) {
    // Just the first piece supplies the picture. An item without pieces is still recorded, with
    // the old picture left on screen.
    const PieceData* piece =
        item->ContainPieceID.empty() ? nullptr : GameDataTool::GetPieceData(item->ContainPieceID.front());
    if (piece && imgDressBg) {
      // The picture may arrive after the image is gone, hence the handle; a load that brings no
      // sprite keeps the present backdrop.
      Handle<Image> bg(imgDressBg);
      RoleBodyPictureLoader()(imgDressBg, piece->ImgName, item->IsLocalRes, [bg](std::optional<std::string> sprite) {
        if (Image* img = bg.Get(); img && sprite) img->sprite = *sprite;
      });
    }
    _roleBody->Data->dicBodyID().Set(GoodsType::BackGround, dressid);
  } else if (item->PrimpTy == PrimpType::MakeUp && iscleareffect) {
    _roleBody->OnSetDressWithOutEffect(dressid);
  } else {
    _roleBody->SetDress(dressid);
  }
  // Repeated after each change, because a new top, trousers or skirt can make the mask switch
  // appear or go away.
  FreshMaskSwitch();
}

// The switch is offered when the worn top has IsTrck set and trousers or a skirt are worn with it.
// The answer is kept in _isToggleMaskSwitchShow so that OnClickedBg knows whether to bring the
// switch back, and the toggle takes the state recorded for the top.
void DressUpView::FreshMaskSwitch() {
  if (!_roleBody || !_roleBody->Data) return;
  const DressData* top = GameDataTool::GetDressData(_roleBody->Data->dicBodyID().Get(GoodsType::Top));
  bool show = top && top->IsTrck && _roleBody->GetPantsOrSkirtID() > 0;
  Show(toggleMaskSwitchParent, show);
  _isToggleMaskSwitchShow = show;
  if (toggleMaskSwitch) toggleMaskSwitch->SetIsOn(_roleBody->Data->dicMaskSwitch().Get(GoodsType::Top));
}

// Looks at the worn top again, so a toggle event for a top without IsTrck changes neither the
// record nor plays a sound.
void DressUpView::OnToggleMaskSwitch(bool ison) {
  if (!_roleBody || !_roleBody->Data) return;
  const DressData* top = GameDataTool::GetDressData(_roleBody->Data->dicBodyID().Get(GoodsType::Top));
  if (!top || !top->IsTrck) return;
  _roleBody->SetMaskSwitch(GoodsType::Top, ison);
  Sound(ison ? Audio::TopIn : Audio::TopOut);
}

void DressUpView::ShowRoleStarEffOnPart(GoodsType gtype) {
  if (_roleBody) _roleBody->ShowRoleStarEffOnPart(gtype);
}

void DressUpView::TurnGoShopListItemOff(int dressid) {
  if (_dressUpBar) _dressUpBar->TurnGoShopListItemOff(dressid);
}

// Slides the controls away while _isUIShow is true and back while it is false. The flag changes
// when the mask switch's slide ends, or at once if there is no such node. To force the controls
// back, set the flag to false and call this.
void DressUpView::OnClickedBg() {
  float w = node()->LocalRect().w;
  // Taps stay off during the slide. When hiding ends in dress mode they are switched on again, so
  // that a tap can bring the controls back; make-up mode leaves them off.
  SetInert(btnBg, true);
  Show(btnThemeTip, false);
  bool dressMode = _curPrimpType != PrimpType::MakeUp;
  GoParent* bar = dressMode ? static_cast<GoParent*>(_dressUpBar) : static_cast<GoParent*>(_makeUpBar);
  Node* model = _roleBody ? _roleBody->node() : nullptr;
  Node* hide = btnHideUI ? btnHideUI->node() : nullptr;
  Node* finish = btnFinish ? btnFinish->node() : nullptr;
  // Stopped together before new slides start, so that one still going the other way does not pull
  // at the same node.
  for (Node* n : {toggleMaskSwitchParent, goBtnList, hide, finish}) DOKill(n);
  if (_isUIShow) {
    if (toggleMaskSwitchParent)
      DOAnchorPosX(toggleMaskSwitchParent, 1.5f * w, kMove).OnComplete([this, dressMode] {
        _isUIShow = false;
        Show(toggleMaskSwitchParent, false);
        if (dressMode) SetInert(btnBg, false);
      });
    else
      _isUIShow = false;
    if (bar) bar->SetListBarShowStute(BarShowStute::Hide);
    // The tip waits until the model has reached the middle; the call below keeps it hidden until
    // then.
    if (dressMode && model) DOLocalMoveX(model, 0, kMove).OnComplete([this] { Show(TipsText, true); });
    Show(TipsText, false);
    if (goBtnList)
      DOLocalMoveX(goBtnList, -w, kMove).SetEase(Ease::InCubic).OnComplete([this] { Show(goBtnList, false); });
    SetInert(btnHideUI, true);
    if (hide) DOAnchorPosY(hide, -200, kMove).SetEase(Ease::InCubic).OnComplete([this] { Show(btnHideUI, false); });
    Show(btnFinish, true);
    // The finish button rises first, and then the picture behind it fades in from alpha 0 so that
    // it does not appear at a stroke.
    if (finish)
      DOAnchorPosY(finish, 180, kMove).SetEase(Ease::InCubic).OnComplete([this] {
        Show(ImgUnlockBg, true);
        if (ImgUnlockBg) {
          ImgUnlockBg->color.a = 0;
          DOFade(ImgUnlockBg, 1, 0.2);
        }
      });
    return;
  }
  if (toggleMaskSwitchParent) {
    // The switch returns only where the outfit has a use for it, but its slide runs either way
    // because its end sets _isUIShow.
    Show(toggleMaskSwitchParent, _isToggleMaskSwitchShow);
    DOAnchorPosX(toggleMaskSwitchParent, 130, kMove).OnComplete([this] { _isUIShow = true; });
  } else {
    _isUIShow = true;
  }
  // Make-up mode has neither the button list nor the mask switch, so both are put away again after
  // the shared steps above.
  if (!dressMode) {
    Show(goBtnList, false);
    Show(toggleMaskSwitchParent, false);
    if (_makeUpBar) _makeUpBar->SetListBarShowStute(BarShowStute::Show);
  } else {
    Show(goBtnList, true);
    Show(btnThemeTip, true);
    if (goBtnList) DOLocalMoveX(goBtnList, 20 - w / 2, kMove);
    if (_dressUpBar) _dressUpBar->SetListBarShowStute(BarShowStute::Show);
    if (model) DOLocalMoveX(model, kModelDressX, kMove);
  }
  Show(TipsText, false);
  Show(btnHideUI, true);
  // Presses are accepted once the button has arrived. HideUIButtonUp takes y 120 with presses on
  // as the settled state, so this target must stay equal to the one there.
  if (hide) DOAnchorPosY(hide, 120, kMove).SetEase(Ease::InCubic).OnComplete([this] { SetInert(btnHideUI, false); });
  if (finish)
    DOAnchorPosY(finish, -200, kMove).SetEase(Ease::InCubic).OnComplete([this] {
      Show(btnFinish, false);
      Show(ImgUnlockBg, false);
    });
}

// Does nothing if the mode is already up. The bar to hide is chosen by the old mode, so it must be
// picked before OnRoleSwitch changes _curPrimpType. RecordMakeUp then sets a new baseline, which
// means that a caller who wants the changes since the last switch has to ask for them beforehand.
void DressUpView::OnSwitchDressUpOrMakeUp(PrimpType ptype) {
  if (ptype == _curPrimpType) return;
  GoParent* bar =
      _curPrimpType == PrimpType::MakeUp ? static_cast<GoParent*>(_makeUpBar) : static_cast<GoParent*>(_dressUpBar);
  if (bar) bar->SetListBarShowStute(BarShowStute::Hide);
  OnRoleSwitch(ptype);
  RecordMakeUp();
}

// Plays one state without looping and hides the node after the length of its clip. If no default
// state is set, the first clip's name is used.
void DressUpView::PlayTransition(Animator* anim) {
  if (!anim) return;
  anim->node()->SetActive(true);
  std::string state =
      anim->defaultState.empty() && !anim->clips.empty() ? anim->clips.begin()->first : anim->defaultState;
  anim->Play(state, false);
  Handle<Animator> h(anim);
  Sched().Delay(GetID(), anim->ClipLength(state), [h] {
    if (Animator* a = h.Get()) a->node()->SetActive(false);
  });
}

// The mode changes at once, while the model moves later during the transition: after 1.3 on the
// way into make-up and after 0.5 on the way back. Code that runs in between therefore sees the new
// mode with the model still in its old place.
void DressUpView::OnRoleSwitch(PrimpType ptype) {
  Show(btnThemeTip, false);
  SetTopStatu(kModeMakeUp, BackCallback());
  _curPrimpType = ptype;
  if (_dressUpBar) _dressUpBar->OnSwitchRoleMode(ptype);
  Show(btnBackDressUp, false);
  HideUnlockRow();
  if (!_roleBody) return;
  Vec2 dressPlace = rectDressPot ? rectDressPot->AnchoredPosition() : Vec2{kModelDressX, 0};
  Vec2 makePlace = rectMakePot ? rectMakePot->AnchoredPosition() : Vec2{0, 0};
  // Held by handle because the delayed steps below may find the model gone.
  Handle<Node> model(_roleBody->node());
  if (ptype == PrimpType::MakeUp) {
    PlayTransition(makeupZhuanchang1);
    Sched().Delay(GetID(), 1.3, [this, model, makePlace] {
      Node* m = model.Get();
      if (!m) return;
      Vec3 z = m->LocalScale();
      // Make-up anchors the model to the middle of the bottom edge, so makePlace is measured from
      // there.
      m->SetAnchors({0.5f, 0}, {0.5f, 0});
      DOAnchorPos(m, makePlace, kMove);
      DOScale(m, Vec3{kMakeUpScale, kMakeUpScale, z.z}, kMove).OnComplete([this] {
        // With the flag at false, OnClickedBg takes its showing branch and brings in the controls
        // of the new mode.
        _isUIShow = false;
        OnClickedBg();
        if (_roleBody) _roleBody->ShowMode(PrimpType::MakeUp);
        if (_makeUpBar) _makeUpBar->SetListBarShowStute(BarShowStute::Show);
        Show(btnBackDressUp, true);
      });
      // At tutorial step 1 the make-up guide opens 1.5 after the zoom starts, that is 2.8 after
      // the switch. Step 2 is saved at that moment and not earlier, so leaving the screen before
      // then cancels the delay and the guide comes up on the next visit.
      if (Storage::DressUpStep() == 1) {
        Global::AddGuideInfo("MakeUpViewIni", 1, nullptr);
        Sched().Delay(GetID(), 1.5, [this] {
          auto d = std::make_shared<GuideViewData>();
          d->GuideName = "MakeUpViewIni";
          Handle<DressUpView> self(this);
          d->FinishCallback = [self] {
            if (DressUpView* v = self.Get(); v && v->_makeUpBar) v->_makeUpBar->ApplyScrollRule();
          };
          if (Global::VM) Global::VM->OpenView<GuideView>(d);
          Storage::SetDressUpStep(2);
        });
      }
      // A world position is used because the dot and the row have different parents.
      if (BtnBottom && goBottomBtnMakeUpDot) BtnBottom->SetWorldPosition(goBottomBtnMakeUpDot->WorldPosition());
    });
  } else {
    PlayTransition(makeupZhuanchang2);
    Sched().Delay(GetID(), 0.5, [this, model, makePlace, dressPlace] {
      Node* m = model.Get();
      if (!m) return;
      Vec3 z = m->LocalScale();
      m->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      // New anchors change what the position is measured from, so the starting place is written
      // again before the move.
      m->SetAnchoredPosition(makePlace);
      DOAnchorPos(m, dressPlace, 0.1);
      DOScale(m, Vec3{kDressScale, kDressScale, z.z}, 0.1).OnComplete([this] {
        _isUIShow = false;
        OnClickedBg();
        if (_roleBody) _roleBody->ShowMode(PrimpType::DressUp);
        if (_dressUpBar) _dressUpBar->SetListBarShowStute(BarShowStute::Show);
        if (MenuView* m = Menu()) m->OnFreshMenuUI(this);
      });
      if (BtnBottom) BtnBottom->SetLocalPosition({-170, -810, 0});
    });
  }
}

// Takes down the item in each slot from Blusher to Lipstick as the baseline for GetMakeUpChanges.
// Without a model the baseline stays empty and no changes are reported.
void DressUpView::RecordMakeUp() {
  MakeUpRecord.clear();
  if (!_roleBody || !_roleBody->Data) return;
  for (int s = int(GoodsType::Blusher); s <= int(GoodsType::Lipstick); ++s)
    MakeUpRecord[GoodsType(s)] = _roleBody->Data->dicBodyID().Get(GoodsType(s));
}

// Compares the worn make-up with the baseline and returns the old ids, not the new ones. If a slot
// held 5 and now holds 8, the entry is 5; a slot changed and then put back is not listed.
std::map<GoodsType, int> DressUpView::GetMakeUpChanges() {
  std::map<GoodsType, int> changes;
  if (!_roleBody || !_roleBody->Data) return changes;
  for (auto& [slot, id] : MakeUpRecord)
    if (_roleBody->Data->dicBodyID().Get(slot) != id) changes[slot] = id;
  return changes;
}

// A random outfit costs one free go, or a video when none is left. With three free goes, a count
// of 3 asks first, 2 and 1 draw at once, and 0 leads to the video, whose reward draws without
// touching the count.
void DressUpView::OnClickedRandom() {
  Handle<DressUpView> self(this);
  auto draw = [self] {
    DressUpView* v = self.Get();
    if (!v || !v->_roleBody) return;
    v->_roleBody->OnRandomDressUp(false);
    if (v->_dressUpBar) {
      v->_dressUpBar->FreshTypes();
      v->_dressUpBar->ReFreshListBar();
    }
    v->FreshMaskSwitch();
  };
  int left = Storage::RandFree();
  if (left <= 0) {
    ShowReward(
        [draw](bool earned) {
          if (earned) draw();
        },
        "随机装扮");
    return;
  }
  if (left == Global::rand_max_count) {
    auto d = Prompt(10099, 10038, popBtnColorType::blue, 10037, popBtnColorType::red);
    std::string yes = d->btn2Text;
    d->Callback = [draw, yes](const std::string& label) {
      if (label != yes) return;
      draw();
      // Read again instead of using left, since the box can stay open for a while. A refusal
      // spends nothing.
      Storage::SetRandFree(Storage::RandFree() - 1);
    };
    if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
    return;
  }
  draw();
  Storage::SetRandFree(left - 1);
}

// Shows the video icon at 0 or below and the free icon with its number above 0.
void DressUpView::FreshRandInfo() {
  int left = Storage::RandFree();
  Show(randAdIcon, left <= 0);
  Show(randFreeIcon, left > 0);
  if (randFreeCount) randFreeCount->text = std::to_string(std::max(left, 0));
}

void DressUpView::OnClickedReset() {
  auto d = Prompt(10086, 10038, popBtnColorType::blue, 10037, popBtnColorType::red);
  // The callback is told which label was pressed, so the formatted text is kept for the
  // comparison.
  std::string yes = d->btn2Text;
  Handle<DressUpView> self(this);
  d->Callback = [self, yes](const std::string& label) {
    if (DressUpView* v = self.Get(); v && label == yes) v->OnReseRole();
  };
  if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
}

// The backdrop is drawn by this view and not by the model, so it goes back to its slot's default
// in a step of its own; a DefID of 0 keeps the present one. The bars are redrawn afterwards to
// match the outfit.
void DressUpView::OnReseRole() {
  if (!_roleBody) return;
  _roleBody->OnResetDress();
  const TypeData* bg = GameDataTool::GetTypeData(int(GoodsType::BackGround));
  if (bg && bg->DefID > 0) OnRoleDressReset(bg->DefID, true, false);
  if (_dressUpBar) {
    _dressUpBar->FreshTypeShow();
    _dressUpBar->ReFreshListBar();
  }
  FreshMaskSwitch();
}

// Passes on the backdrop's sprite name and the live outfit record. As long as the link is unset it
// logs an error and the screen stays as it is.
void DressUpView::OpenBattle() {
  std::string bg = imgDressBg ? imgDressBg->sprite : "";
  if (!DressUpLinks::OpenFight) {
    Log::Error("FightView: 没有对战界面");
    return;
  }
  DressUpLinks::OpenFight(bg, ShowRoleData());
}

// Tells the player why the outfit is refused. Closing the box sets _isUIShow to false and calls
// OnClickedBg, which brings the controls back for more dressing.
void DressUpView::FailedCheckPrompt(const std::string& text) {
  auto d = Prompt(0, 10058, popBtnColorType::red, 0, popBtnColorType::blue);
  d->Content = text;
  Handle<DressUpView> self(this);
  d->Callback = [self](const std::string&) {
    if (DressUpView* v = self.Get()) {
      v->_isUIShow = false;
      v->OnClickedBg();
    }
  };
  if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
}

// Needs a model with data, which OnClickedFinishDress has checked. Shoes are required in every
// theme. Any other dress slot the theme lists may be empty if it has no exclusions or if one of
// the slots it excludes is filled: with a dress worn, empty trousers pass if their exclusion list
// names the dress slot. The first failure shows the prompt and ends the check.
bool DressUpView::CheckOutfit() {
  SlotItems& worn = _roleBody->Data->dicBodyID();
  if (worn.Get(GoodsType::Shoes) <= 0) {
    FailedCheckPrompt(FormatText("10053"));
    return false;
  }
  const std::vector<GoodsType>& wanted = Global::CTD ? Global::CTD->GetTypeList() : std::vector<GoodsType>{};
  auto listed = [&](GoodsType g) { return std::find(wanted.begin(), wanted.end(), g) != wanted.end(); };
  int themeId = Global::CTD && Global::CTD->themeData ? Global::CTD->themeData->ID : 0;
  for (const TypeData* t : GameDataTool::GetDataListByOpenPrimpType(PrimpType::DressUp)) {
    GoodsType slot = GoodsType(t->ID);
    if (!listed(slot)) continue;
    // The beach theme asks for no trousers or skirt: bare legs are fine there.
    if (themeId == 9 && (slot == GoodsType::Pants || slot == GoodsType::Skirts)) continue;
    if (t->ListExclusion.empty() || worn.Get(slot) > 0) continue;
    bool covered =
        std::any_of(t->ListExclusion.begin(), t->ListExclusion.end(), [&](GoodsType g) { return worn.Get(g) > 0; });
    if (!covered) {
      FailedCheckPrompt(FormatText("10053"));
      return false;
    }
  }
  return true;
}

// The tutorial step decides. Step 0 goes straight to the battle without a check and moves on to
// step 1; step 1 leads to make-up; after that the outfit is checked, and the battle opens at once
// only if some make-up the theme lists has been changed from its default.
void DressUpView::OnClickedFinishDress() {
  if (!_roleBody || !_roleBody->Data) return;
  int step = Storage::DressUpStep();
  if (step == 0) {
    EventHub::FreshGuide.Invoke("DressUpView", 11);
    OpenBattle();
    Storage::SetDressUpStep(1);
    return;
  }
  Handle<DressUpView> self(this);
  auto toMakeUp = [self] {
    if (DressUpView* v = self.Get()) v->OnSwitchDressUpOrMakeUp(PrimpType::MakeUp);
  };
  if (step == 1) {
    auto d = Prompt(10054, 10052, popBtnColorType::blue, 10046, popBtnColorType::red);
    d->btn2ShowIcon = true;
    d->AddGuideCallback = [self](Node*, Node*, Node* third) {
      Global::AddGuideInfo("MakeUpView", 1, third);
      // The target is registered first and the guide opens 0.5 later, under this view's id, so it
      // is dropped if the view closes in the meantime.
      if (DressUpView* v = self.Get())
        Sched().Delay(v->GetID(), 0.5, [] {
          auto g = std::make_shared<GuideViewData>();
          g->GuideName = "MakeUpView";
          if (Global::VM) Global::VM->OpenView<GuideView>(g);
        });
    };
    // The label is ignored, so either button leads to make-up here. OnRoleSwitch then finds step
    // 1, opens its guide and saves step 2.
    d->Callback = [toMakeUp](const std::string&) {
      EventHub::FreshGuide.Invoke("MakeUpView", 1);
      toMakeUp();
    };
    if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
    return;
  }
  if (!CheckOutfit()) return;
  SlotItems& worn = _roleBody->Data->dicBodyID();
  const std::vector<GoodsType>& wanted = Global::CTD ? Global::CTD->GetTypeList() : std::vector<GoodsType>{};
  for (const TypeData* t : GameDataTool::GetDataListByOpenPrimpType(PrimpType::MakeUp)) {
    GoodsType slot = GoodsType(t->ID);
    if (std::find(wanted.begin(), wanted.end(), slot) == wanted.end()) continue;
    int id = worn.Get(slot);
    // One such slot is enough. With a DefID of 3, a worn 7 counts as the player's choice, while 3
    // or an empty slot does not.
    if (id > 0 && id != t->DefID) {
      OpenBattle();
      return;
    }
  }
  auto d = Prompt(10054, 10052, popBtnColorType::blue, 10046, popBtnColorType::red);
  d->btn2ShowIcon = true;
  // Both labels are kept because here each button has an action of its own: one goes to make-up,
  // the other to the battle.
  std::string makeUp = d->btn2Text, battle = d->btn1Text;
  d->Callback = [self, toMakeUp, makeUp, battle](const std::string& label) {
    if (label == makeUp)
      toMakeUp();
    else if (label == battle)
      if (DressUpView* v = self.Get()) v->OpenBattle();
  };
  if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
}

void DressUpView::OnBackCallBack() {
  if (_curPrimpType != PrimpType::MakeUp) return;
  // Counted before the switch, because switching takes a new baseline and the count would then be
  // 0. The ad is requested only if some make-up was changed.
  size_t changes = GetMakeUpChanges().size();
  OnSwitchDressUpOrMakeUp(PrimpType::DressUp);
  if (changes > 0) ShowInterstitial(AdDes::化妆界面点返回);
}

void DressUpView::OnClickTopBack() {
  auto d = Prompt(10089, 10037, popBtnColorType::red, 10038, popBtnColorType::blue);
  // The confirming text 10037 sits on the first button here, while the reset and random prompts
  // have it on the second.
  std::string yes = d->btn1Text;
  Handle<DressUpView> self(this);
  d->Callback = [self, yes](const std::string& label) {
    DressUpView* v = self.Get();
    if (!v || label != yes) return;
    ShowInterstitial(AdDes::换装界面返回主界面);
    // The selected stage is reset and the map opened a moment after the ad request; closing this
    // view first would cancel both.
    Sched().Delay(v->GetID(), 0.1, [] {
      GameDataTool::ResetSelectStage();
      if (Global::VM) Global::VM->OpenView("MapView");
    });
  };
  if (Global::VM) Global::VM->OpenView<PromptBoxView>(d);
}

// --- the unlock row ---

void DressUpView::HideUIButtonDown() {
  if (!btnHideUI) return;
  SetInert(btnHideUI, true);
  DOKill(btnHideUI->node());
  DOAnchorPosY(btnHideUI->node(), -200, kMove).SetEase(Ease::InCubic).OnComplete([this] { Show(btnHideUI, false); });
}

void DressUpView::HideUIButtonUp() {
  if (!btnHideUI) return;
  Node* n = btnHideUI->node();
  // Already settled: visible, taking presses, at its resting height and not moving. Returning here
  // keeps repeated calls from starting the slide again.
  if (n->ActiveSelf() && btnHideUI->interactable && n->AnchoredPosition().y == 120 && !Tweens::Current()->IsTweening(n))
    return;
  Show(btnHideUI, true);
  DOKill(btnHideUI->node());
  DOAnchorPosY(btnHideUI->node(), 120, kMove).OnComplete([this] { SetInert(btnHideUI, false); });
}

// Shows or hides the unlock row for an offered item. A diamond price shows the diamond button
// alone; any other currency shows the buy button together with the video button. Hide clears the
// callback without calling it, so whoever closes the row and wants to report that must copy the
// callback first.
void DressUpView::FreshBtnBottom(BarShowStute statu, ItemID itemid, int price, std::function<void(GetWay)> callback,
                                 bool isColor, int offered) {
  bool makeUp = _curPrimpType == PrimpType::MakeUp;
  Show(goMakeUpUnlockbox, false);
  SetInert(btnBg, true);
  Show(ImgUnlockBg, false);
  // Read before the branches below, which may hide the button or start it moving.
  bool hideShown = btnHideUI && btnHideUI->node()->ActiveSelf();
  if (statu == BarShowStute::Hide) {
    Show(BtnBottom, false);
    OnClickCallBack = nullptr;
    if (makeUp) {
      if (hideShown) HideUIButtonDown();
    } else if (_isUIShow) {
      HideUIButtonUp();
    }
    return;
  }
  bool diamond = itemid == ItemID::Diamond;
  Show(btnBuy, !diamond);
  Show(btnAD, !diamond);
  Show(btnDiamond, diamond);
  const ItemConfig* items = Global::GetData<ItemConfig>();
  const ItemData* priceItem = items ? items->GetItem(itemid) : nullptr;
  if (!priceItem) Log::Error("获取ID=" + ItemIDName(itemid) + "的物品失败");
  if (imgBuyItemIcon && priceItem) imgBuyItemIcon->sprite = priceItem->_itemSprite;
  std::string priceText = std::to_string(price);
  ShowText(txtBuyItemTip, "10126", {price});
  ShowText(txtADTip, isColor ? "10125" : "10124", {ItemOwnership::kTrialHours});
  if (textPrice) textPrice->text = priceText;
  if (textDiamondPrice) textDiamondPrice->text = priceText;
  OnClickCallBack = std::move(callback);
  IsBottomUnlockColor = isColor;
  // Kept for OnClickBuy, which compares the balance with _price and keeps the spend only if the
  // item in _offered turns out to be unlocked.
  _price = price;
  _priceItem = itemid;
  _offered = offered;
  Color tip = priceInfoColor[makeUp ? 1 : 0];
  for (Text* t : {txtBuyItemTip, txtADTip, txtCashBuyTip, txtDiamondBuyTip})
    if (t) t->color = tip;
  auto fadeIn = [this] {
    Show(ImgUnlockBg, true);
    if (ImgUnlockBg) {
      ImgUnlockBg->color.a = 0;
      DOFade(ImgUnlockBg, 1, 0.2);
    }
  };
  // In make-up mode the box has a mask that takes the closing tap, so the backdrop stays off. In
  // dress mode the backdrop does that job and is switched on at the end of the branch.
  if (makeUp) {
    Show(goMakeUpUnlockbox, true);
    SetInert(btnHideUI, true);
    Show(btnHideUI, false);
    Show(BtnBottom, true);
  } else {
    if (hideShown) {
      // The row comes up once the hide button has gone down.
      SetInert(btnHideUI, true);
      DOKill(btnHideUI->node());
      Show(BtnBottom, true);
      DOAnchorPosY(btnHideUI->node(), -200, kMove).SetEase(Ease::InCubic).OnComplete([this, fadeIn] {
        Show(btnHideUI, false);
        fadeIn();
      });
    } else {
      fadeIn();
      Show(BtnBottom, true);
    }
    SetInert(btnBg, false);
  }
  // Hidden while an offer is up; the paths that close the row show btnBackDressUp again in make-up
  // mode.
  Show(btnBackDressUp, false);
  Show(toggleMaskSwitchParent, false);
}

// Settles an offer once the item is earned. The callback runs before the row is hidden, and the
// local copy stays valid even if the callback replaces or clears OnClickCallBack. The mask switch
// is worked out afterwards, as the callback may have changed the outfit.
void DressUpView::ReturnFromUnlock(GetWay way) {
  std::function<void(GetWay)> cb = OnClickCallBack;
  if (cb) cb(way);
  HideUnlockRow();
  FreshMaskSwitch();
  if (_curPrimpType == PrimpType::MakeUp) Show(btnBackDressUp, true);
}

// The callback is captured at the press and put back when the reward arrives, so the video pays
// for the item that was on offer then. A video that earns nothing leaves the row open.
void DressUpView::OnClickAD() {
  Sound(Audio::购买音效);
  Handle<DressUpView> self(this);
  std::function<void(GetWay)> cb = OnClickCallBack;
  ShowReward(
      [self, cb](bool earned) {
        DressUpView* v = self.Get();
        if (!v || !earned) return;
        EveryTaskLogic::AddTaskProgress(6, 1);
        v->OnClickCallBack = cb;
        v->ReturnFromUnlock(GetWay::广告);
      },
      "看广告获取衣服");
}

void DressUpView::OnClickBuy(ItemID itemid) {
  Sound(Audio::购买音效);
  int balance = Storage::Load_Item<int>(itemid);
  // A balance equal to the price is enough: 300 against 300 leaves 0, while 299 goes to the ways
  // of getting more.
  if (balance < _price) {
    GoToModuleByCurrencyShort(itemid);
    return;
  }
  // The spend and the item it buys land in the store together or not at all.
  {
    Storage::Transaction purchase;
    Storage::Save_Item<int>(itemid, balance - _price);
    EveryTaskLogic::AddTaskProgress(itemid == ItemID::Diamond ? 1 : 2, 1);
    std::function<void(GetWay)> cb = OnClickCallBack;
    if (cb) cb(GetWay::购买);
    // The callback returns no result, so the store is asked whether the item's key now reads 1.
    // Commit is reached only after that test, and an _offered of 0 or less fails it.
    bool granted = _offered > 0 && Storage::GetInt(ItemOwnership::DressItemKey(_offered), 0) == 1;
    if (granted && purchase.Commit()) {
      // These steps repeat the end of ReturnFromUnlock, which cannot be called here because it
      // would run the callback a second time.
      HideUnlockRow();
      FreshMaskSwitch();
      if (_curPrimpType == PrimpType::MakeUp) Show(btnBackDressUp, true);
      return;
    }
    Log::Error("购买失败: 物品" + std::to_string(_offered) + "没有解锁, 不扣钱");
  }
  // The scope put the balance back; the counter shows it again.
  Storage::Save_Item<int>(itemid, Storage::Load_Item<int>(itemid));
}

// Chooses where a player short of currency goes: to the store if the day's video unlocks are used
// up or the offer is a colour, otherwise to the video unlock view.
void DressUpView::GoToModuleByCurrencyShort(ItemID id) {
  if (!Global::VM) return;
  if (Storage::LeftUnlockTimesEveryDay() <= 0 || IsBottomUnlockColor) {
    auto d = std::make_shared<StoreViewData>();
    d->productid = int(id);
    Global::VM->OpenView<StoreView>(d);
    return;
  }
  auto d = std::make_shared<ADUnlockViewData>();
  d->ID = int(id);
  Handle<DressUpView> self(this);
  std::function<void(GetWay)> cb = OnClickCallBack;
  // Puts back the callback of the offer that opened the view and settles it with the same result a
  // paid purchase reports.
  d->Callback = [self, cb] {
    if (DressUpView* v = self.Get()) {
      v->OnClickCallBack = cb;
      v->ReturnFromUnlock(GetWay::购买);
    }
  };
  Global::VM->PushView<ADUnlockView>(d);
}

// Closes the row before telling the callback, the reverse of ReturnFromUnlock, which is why the
// copy has to be taken first.
void DressUpView::OnCloseUnlockBox() {
  std::function<void(GetWay)> cb = OnClickCallBack;
  HideUnlockRow();
  if (cb) cb(GetWay::关闭);
  Show(btnBackDressUp, _curPrimpType == PrimpType::MakeUp);
}

// Sends a trail from start to the body part that wears the slot, and then plays the star effect on
// that part. Lights, backdrops, stickers and make-up get no trail.
void DressUpView::ShowRoleTailEffOnPart(GoodsType gtype, Node* start) {
  if (gtype == GoodsType::Light || gtype == GoodsType::BackGround || gtype == GoodsType::Sticker || IsMakeUpSlot(gtype))
    return;
  if (!_roleBody || !start) return;
  Node* target = _roleBody->GetRolePart(gtype);
  if (!target) return;
  auto d = std::make_shared<TrailEffectData>();
  // A plain pointer to this view's own pool, so the data must not be used after the view is gone.
  d->trailpool = &trailPool;
  d->startTrans = Handle<Node>(start);
  d->targtTrans = Handle<Node>(target);
  Handle<RoleBody> body(_roleBody);
  // The model may be gone by the time the trail ends, so it is held by handle.
  d->complete = [body, gtype] {
    if (RoleBody* b = body.Get()) b->ShowRoleStarEffOnPart(gtype);
  };
  trailPool.Get<TrailEffect>(d);
}

RR_REGISTER_COMPONENT(DressUpView);

}  // namespace rr
