/*
 * Runs the dialog that offers an unlock for watching a video. Opening it needs view data and at
 * least one unlock left today; otherwise it closes at once. An earned reward lowers the stored
 * daily count, then the closing animation plays and the caller's callback runs. Cancel takes the
 * same closing path without a callback.
 */
#include "daily/ad_unlock_view.h"

#include <algorithm>

#include "data/item_id.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/anim_tool.h"
#include "shell/button_extension.h"
#include "services/sdk_view.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "state/storage.h"

namespace rr {

RR_TEXT_BOX("ADUnlockView", "BG/ribbon/txtTitle", "10172", "10173");
RR_TEXT_BOX("ADUnlockView", "BG/txtTip", "10175");

void ADUnlockView::Bind(Binder& b) {
  txtTitle = b.Get<Text>("BG/ribbon/txtTitle");
  txtTip = b.Get<Text>("BG/txtTip");
  btnVideo = b.Get<Button>("BG/btnVideo");
  btnCancel = b.Get<Button>("BG/btnCancel");
  animTool = b.Get<AnimTool>("BG");
}

void ADUnlockView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnVideo, [this] { OnClickVideo(); }, true);
  ButtonExtension::AddListener(
      btnCancel, [this] { OnClickCancel(); }, true);
}

void ADUnlockView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<ADUnlockViewData>(data)) _data = d;
  if (!_data) {
    Log::Error("ADUnlockView传入数据为空.");
    Close();
    return;
  }
  if (Storage::LeftUnlockTimesEveryDay() <= 0) {
    Log::Info("每日广告解锁物品次数为0.");
    Close();
    return;
  }
  OnFresh();
  if (animTool) animTool->Play_Open();
}

void ADUnlockView::OnFresh() {
  if (!_data) return;
  ShowText(txtTitle, _data->ID == int(ItemID::Diamond) ? "10172" : "10173");
  // Caps the number shown, so a stored count above the daily default still displays as the
  // default.
  int left = std::min(Storage::LeftUnlockTimesEveryDay(), Storage::Default_AD_Unlocktimes);
  ShowText(txtTip, "10175", {left});
}

// The animation may outlast the view, so finish holds a handle and not this. The callback runs
// even if the view has gone by then.
void ADUnlockView::CloseAnimated(std::function<void()> then) {
  Handle<ADUnlockView> self(this);
  auto finish = [self, then] {
    if (ADUnlockView* v = self.Get()) v->Close();
    if (then) then();
  };
  if (animTool)
    animTool->Play_Close(finish);
  else
    finish();
}

void ADUnlockView::OnClickVideo() {
  if (!_data || Storage::LeftUnlockTimesEveryDay() <= 0) return;
  // The reward callback shares ownership of the data, so the caller's callback can still be
  // reached after the view is destroyed.
  std::shared_ptr<ADUnlockViewData> d = _data;
  Handle<ADUnlockView> self(this);
  if (!Global::SDK) {
    Log::Error("SDKView没有打开: 广告永久解锁服饰");
    return;
  }
  Global::SDK->ShowReward(
      [self, d](bool earned) {
        if (!earned) return;
        // The count is read again here, since a new day may have refilled it during the video. It
        // stops at 0.
        Storage::SetLeftUnlockTimesEveryDay(std::max(Storage::LeftUnlockTimesEveryDay() - 1, 0));
        if (ADUnlockView* v = self.Get())
          v->CloseAnimated(d->Callback);
        else if (d->Callback)
          d->Callback();
      },
      "广告永久解锁服饰");
}

void ADUnlockView::OnClickCancel() { CloseAnimated(nullptr); }

RR_REGISTER_COMPONENT(ADUnlockView);

}  // namespace rr
