/*
 * Fills a pop-up with the title, text and backdrop of the brief held by Global::CTD, so the battle
 * context has to be built before Open for a brief to appear. The view data carries only the close
 * callback, which OnClickClose runs before closing the view.
 */
#include "battle/theme_info_view.h"

#include "battle/custom_theme_data.h"
#include "data/shell_tables.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "shell/button_extension.h"
#include "shell/global.h"
#include "shell/show_text.h"

namespace rr {

namespace {

// Gathers the title or intro ids of every brief, since Open may show any of them; the list is
// empty when the table is absent.
std::vector<std::string> BriefTexts(bool titles) {
  std::vector<std::string> ids;
  if (const ThemeTaskConfig* briefs = Global::GetData<ThemeTaskConfig>())
    for (const ThemeTaskData& t : briefs->data_cache) ids.push_back(titles ? t.TitleTextID : t.IntroTextID);
  return ids;
}

}  // namespace

RR_TEXT_BOX_FROM("ThemeInfoView", "BG/board/txtTitle", [] { return BriefTexts(true); });
RR_TEXT_BOX_FROM("ThemeInfoView", "BG/board/txtIntro", [] { return BriefTexts(false); });

void ThemeInfoView::Bind(Binder& b) {
  board = b.Node("BG/board");
  imgBG = b.Get<Image>("BG/board/picFrame/imgBG");
  txtTitle = b.Get<Text>("BG/board/txtTitle");
  txtIntro = b.Get<Text>("BG/board/txtIntro");
  btnClose = b.Get<Button>("BG/board/btnClose");
}

void ThemeInfoView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (board) Global::AddGuideInfo("DressUpView", 1, board);
}

void ThemeInfoView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnClose, [this] { OnClickClose(); }, true);
}

void ThemeInfoView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // A pop-up above this one closing opens it again without data: keep the callback.
  if (auto d = std::dynamic_pointer_cast<ThemeInfoViewData>(data)) _data = d;
  // Null both without a battle and when the brief's row is gone; the texts are then empty and the
  // fallback backdrop is used.
  const ThemeTaskData* brief = Global::CTD ? Global::CTD->themeTaskData : nullptr;
  if (!brief) Log::Error("ThemeInfoView: no battle brief to show");
  ShowText(txtTitle, brief ? brief->TitleTextID : "");
  ShowText(txtIntro, brief ? brief->IntroTextID : "");
  if (imgBG) {
    std::string sprite = brief ? AtlasSprite(SpriteAtlas, brief->ImgPath) : "";
    Resources* res = Engine::Current() ? &Engine::Current()->Get<Resources>() : nullptr;
    if (sprite.empty() || !res || !res->FindSprite(sprite, false)) {
      // A missing brief was already logged above, so only a brief whose picture can't be found is
      // reported here.
      if (brief) Log::Error("ThemeInfoView: brief " + std::to_string(brief->ID) + " has no backdrop '" + sprite + "'");
      sprite = FallbackSprite;
    }
    imgBG->sprite = sprite;
  }
  ShowViewOpenByScaleAnim();
}

void ThemeInfoView::OnClickClose() {
  // The local copy keeps the callback alive while it runs, even if it reopens this view with new
  // data and so replaces _data.
  std::function<void()> cb = _data ? _data->CloseCallback : nullptr;
  if (cb) cb();
  Close();
}

RR_REGISTER_COMPONENT(ThemeInfoView);

}  // namespace rr
