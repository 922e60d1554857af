/*
 * Shows one theme cell from its ThemeGridData and passes clicks to the Click callback held there.
 * Open stores the data and lets FreshView put the cell in its resting look; SelectItem,
 * ShowSelectImage and SetNameColor then change that look in place. FreshView also clears isOpen,
 * which SelectItem reads, so a caller has to set the flag after Open and before SelectItem.
 */
#include "battle/theme_grid.h"

#include "battle/battle_ui.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/button_extension.h"
#include "shell/global.h"
#include "shell/show_text.h"

namespace rr {

namespace {
constexpr const char* kFallbackThemePicture = "ui/theme_none";
}  // namespace

RR_TEXT_BOX_FROM("ThemeGrid", "Name/themeName", ThemeNameIds);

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
  // The flag is set only once a node exists, so a call made too early leaves the binding to a
  // later one.
  if (bound_ || !node()) return;
  bound_ = true;
  Binder b(*this);
  Bind(b);
}

void ThemeGrid::Init(ViewDataPtr data) {
  EnsureBound();
  ViewBase::Init(data);
  // The handler reads Data at click time, so a cell reopened with other data needs no new
  // listener.
  ButtonExtension::AddListener(
      btnClick,
      [this] {
        if (Data && Data->Click) Data->Click(this);
      },
      false);
}

void ThemeGrid::Open(ViewDataPtr data) {
  EnsureBound();
  ViewBase::Open(data);
  // Null or data of another type keeps the previous Data, and FreshView draws that again.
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
    ShowText(themeName, theme ? theme->ThemeName : "");
    // White undoes a colour left by SetNameColor when the cell is used again.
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
  // Without a theme the name stays empty, so the log reads "theme 0 has no picture ''" and the
  // fallback is returned.
  if (sprite.empty() || !e || !e->Get<Resources>().FindSprite(sprite, false)) {
    Log::Error("theme " + std::to_string(GetID()) + " has no picture '" + sprite + "'");
    return kFallbackThemePicture;
  }
  return sprite;
}

// Name and Change exclude each other by isOpen, while the highlight depends on the theme ID
// matching.
void ThemeGrid::SelectItem(int id) {
  SetShown(Name, isOpen);
  SetShown(Change, !isOpen);
  SetShown(selectEffect, GetID() == id);
  SetShown(selectImage, false);
  if (themeAnim) themeAnim->Play(GetID() == id ? "themeGrid02" : "themeGrid01");
  if (isOpen) PlayBattleSound(Audio::主题确认后音效);
}

// Compares the table position, not the theme ID that SelectItem takes.
void ThemeGrid::ShowSelectImage(int index) { SetShown(selectImage, Data && Data->Index == index); }

void ThemeGrid::SetNameColor(Color c) {
  if (themeName) themeName->color = c;
}

RR_REGISTER_COMPONENT(ThemeGrid);

}  // namespace rr
