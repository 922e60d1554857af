/*
 * Gives the game one place to show ads and send its events. The two Show methods answer at once
 * when no ad is to be played; otherwise they raise the mask, pass the request to the playback
 * service, and lower the mask before telling the caller. The named event methods go through
 * SendEvent, which joins their pairs with common ones captured in Start.
 */
#include "services/sdk_view.h"

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "services/ad_playback_service.h"
#include "shell/global.h"
#include "state/storage.h"

namespace rr {

void SDKView::Bind(Binder& b) { MASK = b.Node("MASK"); }

void SDKView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  SetMask(false);
  // Either instance may still be null here; the methods that need one look it up again.
  attributionInstance = AttributionManager::Instance();
  adinstance = AdPlaybackService::Instance();
  Global::SDK = this;
}

// This is a snapshot: later events from this view carry the coin and diamond counts of this moment
// unless their own pairs replace them.
void SDKView::Start() { commonEvent = AttributionEvents::CommonPairs(); }

void SDKView::OnDestroy() {
  // The test keeps a late destroy from clearing the pointer after another view's Init has taken it
  // over.
  if (Global::SDK == this) Global::SDK = nullptr;
}

void SDKView::SetMask(bool on) {
  if (MASK) MASK->SetActive(on);
}

void SDKView::ShowReward(std::function<void(bool)> callback, const std::string& des) {
  // Until the guide is over the reward is granted without a video, and the watched-ads count is
  // not raised.
  if (!Storage::IsGuideOver()) {
    if (callback) callback(true);
    return;
  }
  if (!adinstance) adinstance = AdPlaybackService::Instance();
  if (!adinstance) {
    if (callback) callback(false);
    return;
  }
  SetMask(true);
  // The view may be destroyed while the video plays, so the callbacks test this handle before
  // touching the mask. The caller is told the result either way.
  Handle<SDKView> self(this);
  adinstance->PlayRv(
      [self, callback] {
        // The count is raised before the caller's callback, so code there already sees the new
        // number.
        Storage::AddNormalVipADs(1);
        if (self) self->SetMask(false);
        if (callback) callback(true);
      },
      [self, callback] {
        if (self) self->SetMask(false);
        if (callback) callback(false);
      },
      des);
}

void SDKView::ShowInterstitial(std::function<void(IvPlayEvent)> call_back, const std::string& des, int type) {
  // Up to level 2, or before the guide is over, no ad is requested and the caller hears succeed.
  // Level 3 with the guide over is the first case that goes on.
  if (Storage::CurrentPlayGameLevel() <= 2 || !Storage::IsGuideOver()) {
    if (call_back) call_back(IvPlayEvent::succeed);
    return;
  }
  if (!adinstance) adinstance = AdPlaybackService::Instance();
  if (!adinstance) {
    if (call_back) call_back(IvPlayEvent::FailedLoading);
    return;
  }
  SetMask(true);
  Handle<SDKView> self(this);
  adinstance->PlayIv(
      [self, call_back](IvPlayEvent e) {
        if (self) self->SetMask(false);
        if (call_back) call_back(e);
      },
      des, type);
}

void SDKView::SendEvent(const std::string& id, const EventPairs& args) {
  // Working on a copy leaves the common pairs intact for the next event. If they hold value "2.5"
  // and args bring value "7", the old pair is erased and the new one appended.
  EventPairs pairs = commonEvent;
  for (const auto& arg : args) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
      if (it->first == arg.first) {
        pairs.erase(it);
        // erase invalidates the iterator, so the loop must stop here; the common keys are
        // distinct, so one match is enough.
        break;
      }
    }
  }
  pairs.insert(pairs.end(), args.begin(), args.end());
  if (!attributionInstance) attributionInstance = AttributionManager::Instance();
  if (attributionInstance) attributionInstance->SendEvent(id, pairs);
}

void SDKView::StageStart(int stageid) { SendEvent("stage_start", {{"id", std::to_string(stageid)}}); }
void SDKView::StageEnd(int stageid, bool iswin) {
  SendEvent("stage_end", {{"id", std::to_string(stageid)}, {"result", iswin ? "1" : "0"}});
}
void SDKView::VIPTheme(int themeid) { SendEvent("VIPtheme", {{"id", "选择VIP主题ID=" + std::to_string(themeid)}}); }
void SDKView::SwitchTopic(int themeid) {
  SendEvent("Switchtopic", {{"id", "统计广告切换主题ID=" + std::to_string(themeid)}});
}
void SDKView::TakePhoto() { SendEvent("takePhoto", {{"id", "拍照打点"}}); }
void SDKView::VoteCount() { SendEvent("Votecount", {{"id", "完成一轮投票后计一次"}}); }
// An empty list sends the common pairs alone.
void SDKView::Dailytask() { SendEvent("Dailytask", {}); }
void SDKView::DailyReward() { SendEvent("Dailyreward", {}); }
void SDKView::Turntable() { SendEvent("turntable", {}); }
void SDKView::UnlockVIP() { SendEvent("UnlockVIP", {}); }
void SDKView::VIPDaily() { SendEvent("VIPDaily", {}); }
void SDKView::PremiumVIPDaily() { SendEvent("PremiumVIPDaily", {}); }

RR_REGISTER_COMPONENT(SDKView);

}  // namespace rr
