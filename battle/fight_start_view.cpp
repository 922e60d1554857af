#include "battle/fight_start_view.h"

#include <algorithm>

#include "battle/battle_clock.h"
#include "battle/battle_links.h"
#include "battle/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "pictures/texture_tool.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

constexpr const char* kGuideName = "FightStartView";
constexpr const char* kFallbackThemePicture = "ui/theme_none";
constexpr Color kOpenNameColor{0.43137255f, 0.30588236f, 0.15294118f, 1};

std::string Text_(const std::string& id) {
  const LanguageConfig* texts = Global::GetData<LanguageConfig>();
  return texts ? texts->Get_Text(id) : "NA";
}

void Play(Audio a) {
  if (Global::A) Global::A->PlaySound(a);
}

void ShowHead(Image* img, int headID) {
  if (!img) return;
  TextureTool::getInstance().LoadHeadIcon(img, headID, [](Image* target, std::optional<std::string> sprite) {
    if (target && sprite) target->sprite = *sprite;
  });
}

void SetShown(Node* n, bool shown) {
  if (n) n->SetActive(shown);
}

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    if (n == 1 && c < 0x20) return false;
    i += n;
  }
  return true;
}

}  // namespace

// --- ThemeGrid ---

void ThemeGrid::Bind(Binder& b) {
  themeAnim = b.Get<Animator>("");
  selectEffect = b.Node("selectEffect");
  selectImage = b.Node("selectImage");
  Vip = b.Node("Vip");
  Lock = b.Node("Lock");
  Gray = b.Node("Gray");
  ImgTheme = b.Get<Image>("ImgTheme");
  Name = b.Node("Name");
  themeName = b.Get<Text>("Name/themeName");
  Change = b.Node("Change");
  btnClick = b.Get<Button>("btnClick");
}

void ThemeGrid::EnsureBound() {
  if (bound_ || !node()) return;
  bound_ = true;
  Binder b(*this);
  Bind(b);
}

void ThemeGrid::Init(ViewDataPtr data) {
  EnsureBound();
  ViewBase::Init(data);
  ButtonExtension::AddListener(btnClick, [this] {
    if (Data && Data->Click) Data->Click(this);
  }, false);
}

void ThemeGrid::Open(ViewDataPtr data) {
  EnsureBound();
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<ThemeGridData>(data)) Data = d;
  FreshView();
}

void ThemeGrid::FreshView() {
  isOpen = false;
  const ThemeData* theme = Data ? Data->themeData : nullptr;
  SetShown(Vip, theme && theme->IsVip);
  bool locked = theme && theme->UnlockLevel != 0;
  SetShown(Lock, locked);
  SetShown(Gray, locked);
  if (ImgTheme) ImgTheme->sprite = Picture();
  if (themeName) {
    themeName->text = theme ? Text_(theme->ThemeName) : "NA";
    themeName->color = {1, 1, 1, 1};
  }
  for (Node* n : {selectImage, selectEffect, Change, Name}) SetShown(n, false);
  if (themeAnim) themeAnim->Play("themeGrid01");
}

void ThemeGrid::Close() {
  _viewStatu = ViewStatu::关闭;
  if (node()) node()->SetActive(false);
}

int ThemeGrid::GetID() const { return Data && Data->themeData ? Data->themeData->ID : 0; }
bool ThemeGrid::IsVip() const { return Data && Data->themeData && Data->themeData->IsVip; }

std::string ThemeGrid::Picture() const {
  const ThemeData* theme = Data ? Data->themeData : nullptr;
  const ThemeConfig* themes = Global::GetData<ThemeConfig>();
  std::string sprite = theme && themes && !theme->ThemeImage.empty() ? themes->GetThemeIcon(theme->ThemeImage) : "";
  Engine* e = Engine::Current();
  if (sprite.empty() || !e || !e->Get<Resources>().FindSprite(sprite, false)) {
    Log::Error("theme " + std::to_string(GetID()) + " has no picture '" + sprite + "'");
    return kFallbackThemePicture;
  }
  return sprite;
}

void ThemeGrid::SelectItem(int id) {
  SetShown(Name, isOpen);
  SetShown(Change, !isOpen);
  SetShown(selectEffect, GetID() == id);
  SetShown(selectImage, false);
  if (themeAnim) themeAnim->Play(GetID() == id ? "themeGrid02" : "themeGrid01");
  if (isOpen) Play(Audio::主题确认后音效);
}

void ThemeGrid::ShowSelectImage(int index) { SetShown(selectImage, Data && Data->Index == index); }

void ThemeGrid::SetNameColor(Color c) {
  if (themeName) themeName->color = c;
}

// --- MatchOpponent ---

void MatchOpponent::Bind(Binder& b) {
  touxiang1 = b.Get<Image>("topBox/touxiang1");
  name1 = b.Get<Text>("topBox/name1");
  touxiang2 = b.Get<Image>("topBox/touxiang2");
  name2 = b.Get<Text>("topBox/name2");
  VS = b.Node("topBox/VS");
  topBox = b.Node("topBox");
  themeScrollView = b.Node("themeScrollView");
  themeGroup = b.Get<CanvasGroup>("themeScrollView");
}

void MatchOpponent::ResetPanel() {
  if (topBox) topBox->SetLocalPosition({0, 0, 0});
  if (themeScrollView) themeScrollView->SetLocalPosition({0, -800, 0});
}

void MatchOpponent::StartMatch() {
  CancelTask(roll_);
  count = 0;
  SetShown(VS, false);
  SetShown(themeScrollView, false);
  SetShown(name2 ? name2->node() : nullptr, false);
  SetShown(name1 ? name1->node() : nullptr, true);
  PlayerInfoData me = Storage::GetPlayerInfoData();
  ShowHead(touxiang1, me.playIconID);
  if (name1) name1->text = me.playerName;
  ShowHead(touxiang2, TextureTool::getInstance().GetRandomHeadIconID());
  roll_ = Every(this, 0.5, 0.1, [this] { RollStep(); });
}

void MatchOpponent::RollStep() {
  ++count;
  if (count >= 20) {
    CancelTask(roll_);
    FixRival();
    return;
  }
  ShowHead(touxiang2, TextureTool::getInstance().GetRandomHeadIconID());
  if (auto* names = Global::GetData<GirlNameConfig>(); names && name2) name2->text = names->GetOneRandomName();
}

void MatchOpponent::FixRival() {
  int head = TextureTool::getInstance().GetRandomHeadIconID();
  auto* names = Global::GetData<GirlNameConfig>();
  std::string name = names ? names->GetOneRandomName() : "";
  if (name.empty()) name = "default name";
  Storage::SetInt("PK_Rival_AvatarId", head);
  Storage::SetString("PK_Rival_AvatarName", name);
  ShowHead(touxiang2, head);
  if (name2) {
    name2->text = name;
    name2->node()->SetActive(true);
  }
  Play(Audio::VS);
  if (VS) {
    VS->SetActive(true);
    VS->SetLocalScale({3, 3, 3});
    DOScale(VS, 1.f, 0.5).SetEase(Ease::OutBack).SetTarget(this);
    if (auto* g = VS->GetComponent<Image>()) {
      g->color.a = 0;
      DOFade(g, 1.f, 0.5).SetTarget(this);
    }
  }
  ShowThemeBox();
}

void MatchOpponent::ShowThemeBox() {
  ResetPanel();
  SetShown(themeScrollView, true);
  if (topBox) DOLocalMove(topBox, topBox->LocalPosition() + Vec3{0, 500, 0}, 1.0).SetTarget(this);
  if (themeGroup) {
    themeGroup->alpha = 0;
    DOFade(themeGroup, 1.f, 1.0).SetTarget(this);
  }
  if (!themeScrollView) return;
  DOLocalMove(themeScrollView, themeScrollView->LocalPosition() + Vec3{0, 500, 0}, 1.0)
      .SetTarget(this)
      .OnComplete([] {
        ViewManager* vm = ViewManager::Instance();
        if (auto* view = vm && vm->IsViewOpened("FightStartView") ? dynamic_cast<FightStartView*>(vm->GetView("FightStartView")) : nullptr)
          view->StartSeleAnim();
      });
}

int MatchOpponent::StoredRivalHead() {
  int id = Storage::GetInt("PK_Rival_AvatarId", 1000);
  if (id < 1000 || id >= 1000 + Global::local_head_icon_num) {
    Log::Error("stored rival head " + std::to_string(id) + " is not a head; showing 1000");
    return 1000;
  }
  return id;
}

std::string MatchOpponent::StoredRivalName() {
  std::string name = Storage::GetString("PK_Rival_AvatarName", "default name");
  if (name.empty() || !ValidUtf8(name)) {
    Log::Error("stored rival name is empty or damaged; showing the default");
    return "default name";
  }
  return name;
}

// --- FightStartView ---

void FightStartView::Bind(Binder& b) {
  themePool.template_ = b.Node("pool/ThemeGrid");
  themePool.parent = b.Node("NewMatchView/themeScrollView/cells");
  themePool.inactive = b.Node("pool");
  gridCoords.clear();
  if (Node* grid = b.Node("NewMatchView/themeScrollView/grid"))
    for (size_t i = 0; i < grid->ChildCount(); ++i) gridCoords.push_back(grid->Child(i));
  NewMatchView = b.Get<MatchOpponent>("NewMatchView");
  if (NewMatchView) {
    Binder inner(NewMatchView->node(), "MatchOpponent");
    NewMatchView->Bind(inner);
    for (const MissingPart& m : inner.Missing()) b.Node("NewMatchView/" + m.path);
  }
  currLevelText = b.Get<Text>("currLevelText");
  btnStart = b.Get<Button>("btnStart");
  Dialog = b.Node("Dialog");
  Dialog_btnClose = b.Get<Button>("Dialog/panel/Dialog_btnClose");
  Dialog_Title = b.Get<Text>("Dialog/panel/Dialog_Title");
  Dialog_tips = b.Get<Text>("Dialog/panel/Dialog_tips");
  Dialog_themeName = b.Get<Text>("Dialog/panel/Dialog_themeName");
  Dialog_themeIcon = b.Get<Image>("Dialog/panel/Dialog_themeIcon");
  Dialog_themeVipImg = b.Node("Dialog/panel/Dialog_themeVipImg");
  Dialog_btnYes = b.Get<Button>("Dialog/panel/Dialog_btnYes");
  b.Node("Dialog/panel/Dialog_btnYes/ad");
  b.Get<Text>("Dialog/panel/Dialog_btnYes/text");
}

void FightStartView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(Dialog_btnClose, [this] { OnDialogBtnClose(); }, true);
  ButtonExtension::AddListener(Dialog_btnYes, [this] { OnDialogBtnYes(); }, true);
  ButtonExtension::AddListener(btnStart, [this] { OnClickBtnStart(); }, true);
}

void FightStartView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<FightStartViewData>(data)) receiveData = d;
  if (!receiveData || !receiveData->levelData) {
    const LevelData* level = GameDataTool::GetLevelData(BattleLinks::CurrentLevel());
    Log::Error("FightStartView: opened without a level; playing the current one");
    receiveData = std::make_shared<FightStartViewData>();
    receiveData->levelData = level;
  }
  CancelTask(sele_);
  isPlayingSeleAnim = true;
  if (NewMatchView) NewMatchView->ResetPanel();
  LoadThemes();
  SetShown(Dialog, false);
  SetShown(btnStart ? btnStart->node() : nullptr, false);
  if (NewMatchView) NewMatchView->StartMatch();
  if (currLevelText)
    currLevelText->text = "LEVEL-" + std::to_string(receiveData->levelData ? receiveData->levelData->ID : 0);
  if (btnStart) Global::AddGuideInfo(kGuideName, 1, btnStart->node());
  BattleLinks::StageStart(BattleLinks::CurrentLevel());
}

void FightStartView::LoadThemes() {
  themeList.clear();
  themePool.Clear();
  const ThemeConfig* themes = Global::GetData<ThemeConfig>();
  if (!themes) {
    Log::Error("FightStartView: the theme table is not loaded");
    return;
  }
  if (themes->data_cache.size() > gridCoords.size())
    Log::Error("FightStartView: the theme table has " + std::to_string(themes->data_cache.size()) + " rows for " +
               std::to_string(gridCoords.size()) + " cells; the rest are left out");
  size_t n = std::min(themes->data_cache.size(), gridCoords.size());
  for (size_t i = 0; i < n; ++i) {
    auto d = std::make_shared<ThemeGridData>();
    d->themeData = &themes->data_cache[i];
    d->Index = static_cast<int>(i);
    d->Click = [this](ThemeGrid* cell) { OnClickBtnChange(cell); };
    ThemeGrid* cell = themePool.Get<ThemeGrid>(d);
    if (!cell) continue;
    themeList.push_back(cell);
    cell->node()->SetWorldPosition(gridCoords[themeList.size() - 1]->WorldPosition());
  }
}

ThemeGrid* FightStartView::Cell(int id) const {
  for (ThemeGrid* c : themeList)
    if (c->GetID() == id) return c;
  return nullptr;
}

void FightStartView::StartSeleAnim() {
  currStep = 0;
  isPlayingSeleAnim = true;
  if (themeList.empty()) {
    Log::Error("FightStartView: no theme cells to draw from");
    return;
  }
  bool vip = BattleLinks::IsAnyVIP();
  std::vector<int> candidates;
  for (ThemeGrid* c : themeList)
    if (vip || !c->IsVip()) candidates.push_back(c->GetID());
  if (candidates.empty()) {
    Log::Error("FightStartView: every theme is a VIP theme; drawing among all");
    for (ThemeGrid* c : themeList) candidates.push_back(c->GetID());
  }
  rewardID = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
  if (!Storage::IsGuideOver()) rewardID = 4;
  int n = static_cast<int>(themeList.size());
  auto it = std::find_if(themeList.begin(), themeList.end(), [&](ThemeGrid* c) { return c->GetID() == rewardID; });
  currRandomStep = it == themeList.end() ? n - 1 : static_cast<int>(it - themeList.begin()) + n;
  SeleStep();
}

void FightStartView::SeleStep() {
  int n = static_cast<int>(themeList.size());
  for (ThemeGrid* c : themeList) c->ShowSelectImage(currStep % n);
  sele_ = After(this, 0.1, [this] {
    ++currStep;
    Play(Audio::主题确认后音效);
    if (currStep >= currRandomStep) StopSeleAnim();
    else SeleStep();
  });
}

void FightStartView::StopSeleAnim() {
  sele_ = After(this, 0.2, [this] {
    isPlayingSeleAnim = false;
    OpenItem(rewardID);
    SelectAll(rewardID);
    if (btnStart) {
      Node* b = btnStart->node();
      b->SetActive(true);
      b->SetLocalScale({0, 0, 0});
      DOScale(b, 1.f, 0.3).SetEase(Ease::OutBack).SetTarget(this);
    }
    if (!Storage::IsGuideOver()) {
      auto g = std::make_shared<GuideViewData>();
      g->GuideName = kGuideName;
      if (Global::VM) Global::VM->OpenView<GuideView>(g);
    }
  });
}

void FightStartView::OpenItem(int id) {
  if (ThemeGrid* c = Cell(id)) {
    c->isOpen = true;
    c->SetNameColor(kOpenNameColor);
  }
}

void FightStartView::SelectAll(int id) {
  for (ThemeGrid* c : themeList) c->SelectItem(id);
}

void FightStartView::ChooseTheme(int id) {
  rewardID = id;
  OpenItem(id);
  SelectAll(id);
}

void FightStartView::OnClickBtnChange(ThemeGrid* cell) {
  if (isPlayingSeleAnim || !cell) return;
  if (cell->isOpen) {
    rewardID = cell->GetID();
    SelectAll(rewardID);
    return;
  }
  currentDialogThemeID = cell->GetID();
  currChange_isVip = cell->IsVip();
  bool vipPlayer = BattleLinks::IsAnyVIP();
  if (Dialog_themeIcon) Dialog_themeIcon->sprite = cell->Picture();
  if (Dialog_themeName) Dialog_themeName->text = cell->themeName ? cell->themeName->text : "NA";
  if (Dialog_Title) Dialog_Title->text = Text_("10132");
  if (Dialog_tips) Dialog_tips->text = Text_(currChange_isVip ? "10129" : "10134");
  if (Dialog_btnYes) {
    SetShown(Dialog_btnYes->node()->FindChild("ad"), !currChange_isVip);
    if (Node* t = Dialog_btnYes->node()->FindChild("text"))
      if (auto* text = t->GetComponent<Text>()) text->text = Text_(currChange_isVip && !vipPlayer ? "10133" : "10132");
  }
  SetShown(Dialog_themeVipImg, currChange_isVip);
  SetShown(Dialog, true);
  if (currChange_isVip) BattleLinks::VIPTheme(currentDialogThemeID);
}

void FightStartView::OnDialogBtnYes() {
  int id = currentDialogThemeID;
  if (currChange_isVip) {
    if (BattleLinks::IsAnyVIP()) {
      ChooseTheme(id);
    } else {
      Log::Info("点击跳转到开通vip的界面");
      BattleLinks::OpenVipStore();
    }
    SetShown(Dialog, false);
    return;
  }
  Handle<FightStartView> self(this);
  BattleLinks::ShowReward(
      [self, id](bool ok) {
        FightStartView* v = self.Get();
        if (!ok || !v || v->GetStatu() == ViewStatu::关闭) return;
        SetShown(v->Dialog, false);
        v->ChooseTheme(id);
        BattleLinks::SwitchTopic(id);
      },
      "挑选的其他主题ID=" + std::to_string(id));
}

void FightStartView::OnDialogBtnClose() { SetShown(Dialog, false); }

void FightStartView::OnClickBtnStart() {
  if (isPlayingSeleAnim) return;
  EventHub::FreshGuide.Invoke(kGuideName, 1);
  if (!Storage::IsGuideOver() && Global::VM) Global::VM->CloseView<GuideView>();
  const LevelData* level = receiveData ? receiveData->levelData : nullptr;
  // Built before the screen closes, so a theme that cannot be played leaves the player here.
  std::shared_ptr<CustomThemeData> ctd = CustomThemeData::Build(level, rewardID);
  if (!ctd) return;
  Close();
  Global::CTD = ctd;
  BattleLinks::OpenDressUpForBattle();
}

void FightStartView::Close() {
  CancelTask(sele_);
  DOKill(this);
  if (NewMatchView) DOKill(NewMatchView);
  themePool.Clear();
  themeList.clear();
  ViewBase::Close();
}

RR_REGISTER_COMPONENT(ThemeGrid);
RR_REGISTER_COMPONENT(MatchOpponent);
RR_REGISTER_COMPONENT(FightStartView);

}  // namespace rr
