/*
 * Plays rewarded videos and interstitials through the ad network and turns its reports into one
 * callback per request. Start sets the keys and initializes the network; once that is done, two
 * listeners register the network handlers and load the first ads. PlayRv and PlayIv store the
 * caller's callbacks, and the On... methods later run them, send the analytics events and load the
 * next ad. A rewarded request with nothing ready polls for a while, then falls back to an
 * interstitial. The current placement, ad_Id, is shared by both kinds of ad.
 */
#include "services/ad_playback_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/devices/ad_network.h"
#include "services/attribution_manager.h"
#include "services/config_manager.h"
#include "services/social_plugin.h"

namespace rr {

const char* MAdTypeName(MAdType t) {
  switch (t) {
    case MAdType::Interstitial:
      return "Interstitial";
    case MAdType::Rewarded:
      return "Rewarded";
    case MAdType::CrossPromotionInterstitial:
      return "CrossPromotionInterstitial";
    case MAdType::CrossPromotionRewarded:
      return "CrossPromotionRewarded";
    case MAdType::Banner:
      return "Banner";
    case MAdType::MRec:
      return "MRec";
  }
  return "";
}

const char* MAdEventName(MAdEvent e) {
  static constexpr const char* kNames[] = {"AdNotReady", "AdLoaded",  "AdLoadedFail",  "AdStart", "AdShowFailed",
                                           "AdClick",    "AdExpired", "AdRevenuePaid", "AdClose", "AdReward"};
  // Converted to a signed int so that values below and above the ten names both give an empty
  // string.
  int i = static_cast<int>(e);
  return i >= 0 && i < 10 ? kNames[i] : "";
}

namespace {
MAdEvent EventOf(AdReport r) {
  switch (r) {
    case AdReport::Loaded:
      return MAdEvent::AdLoaded;
    case AdReport::LoadFailed:
      return MAdEvent::AdLoadedFail;
    case AdReport::Displayed:
      return MAdEvent::AdStart;
    case AdReport::DisplayFailed:
      return MAdEvent::AdShowFailed;
    case AdReport::Clicked:
      return MAdEvent::AdClick;
    case AdReport::RevenuePaid:
      return MAdEvent::AdRevenuePaid;
    case AdReport::Hidden:
      return MAdEvent::AdClose;
    case AdReport::Reward:
      return MAdEvent::AdReward;
  }
  return MAdEvent::AdNotReady;
}
}  // namespace

// Constructing the listener also registers its handlers and starts the first load. The handlers go
// through a Handle to the service, so a report that arrives after the service is destroyed does
// nothing.
RewardedAdListener::RewardedAdListener(AdPlaybackService* service) : service_(service) {
  AdNetwork* net = service->Network();
  if (!net) return;
  Handle<AdPlaybackService> h(service);
  AdNetwork::Handlers r;
  r.loaded = [h](const std::string&) {
    if (h) h->OnRvLoaded();
  };
  r.loadFailed = [h](const std::string&, int code) {
    if (h) h->OnRvLoadFailed(code);
  };
  r.displayFailed = [h](const std::string&, int code) {
    if (h) h->OnRvDisplayFailed(code);
  };
  r.displayed = [](const std::string&) {};
  r.hidden = [h](const std::string&) {
    if (h) h->OnRvHidden();
  };
  r.reward = [h](const std::string&, const std::string&, int) {
    if (h) h->OnRvReward();
  };
  net->SetHandlers(AdFormat::Rewarded, std::move(r));
  Load();
}

void RewardedAdListener::Load() {
  Log::Info("开始加载RV");
  if (AdNetwork* net = service_->Network()) net->LoadRewarded(AdPlaybackService::RvUnitId);
}

IntersitalAdListener::IntersitalAdListener(AdPlaybackService* service) : service_(service) {
  AdNetwork* net = service->Network();
  if (!net) return;
  Handle<AdPlaybackService> h(service);
  AdNetwork::Handlers i;
  i.loaded = [h](const std::string&) {
    if (h) h->OnIvLoaded();
  };
  i.loadFailed = [h](const std::string&, int code) {
    if (h) h->OnIvLoadFailed(code);
  };
  i.displayFailed = [h](const std::string&, int) {
    if (h) h->OnIvDisplayFailed();
  };
  i.displayed = [](const std::string&) {};
  i.hidden = [h](const std::string&) {
    if (h) h->OnIvHidden();
  };
  net->SetHandlers(AdFormat::Interstitial, std::move(i));
  Load();
}

void IntersitalAdListener::Load() {
  Log::Info("开始加载IV");
  if (AdNetwork* net = service_->Network()) net->LoadInterstitial(AdPlaybackService::IvUnitId);
}

float AdPlaybackService::TotalVideoPlayCount() { return PrefStore::Instance().GetFloat(kTotalVideoPlayCountKey, 0); }
void AdPlaybackService::SetTotalVideoPlayCount(float v) { PrefStore::Instance().SetFloat(kTotalVideoPlayCountKey, v); }

AdNetwork* AdPlaybackService::Network() const {
  Engine* e = Engine::Current();
  return e ? &e->Get<AdNetwork>() : nullptr;
}

double AdPlaybackService::Now() const {
  Engine* e = Engine::Current();
  return e ? e->GetTime().realtimeSinceStartup : 0;
}

// The unit ids must be set before Initialize, because the listeners created in OnSdkInitialized
// load with them at once. An empty SdkKey is logged but does not stop the start-up.
void AdPlaybackService::Start() {
  AdMediationSettings& m = ConfigManager::getInstance().AdMediation();
  SdkKey = m.SdkKey;
  RvUnitId = m.RewardedAdUnitId;
  IvUnitId = m.InterstitialAdUnitId;
  AdNetwork* net = Network();
  if (!net) return;
  if (SdkKey.empty()) Log::Error("广告SDK没有配置SdkKey");
  Handle<AdPlaybackService> h(this);
  net->SetSdkKey(SdkKey);
  net->Initialize([h] {
    if (h) h->OnSdkInitialized();
  });
  SocialPlugin::getInstance().OnInit();
}

void AdPlaybackService::OnSdkInitialized() {
  RVListener = std::make_shared<RewardedAdListener>(this);
  IVListener = std::make_shared<IntersitalAdListener>(this);
  if (AdNetwork* net = Network()) {
    net->SetReportHandler([](AdFormat f, AdReport r, const AdInfo& info) {
      // Any format other than Rewarded is logged as Interstitial.
      MAdType type = f == AdFormat::Rewarded ? MAdType::Rewarded : MAdType::Interstitial;
      Log::Info(std::string("OnAdPlatformEvent: adType:") + MAdTypeName(type) +
                ", adEvent:" + MAdEventName(EventOf(r)) + ", adUnitId:" + info.unitId + ", adUserId:");
    });
  }
}

// Doubles the wait in seconds and stops growing at the sixth attempt: 1 gives 2, 3 gives 8, 6 and
// above give 64.
double AdPlaybackService::RetryDelay(int retryAttempt) { return std::pow(2.0, std::min(6, retryAttempt)); }

void AdPlaybackService::ScheduleRetry(int retryAttempt, std::function<void()> load) {
  if (Engine* e = Engine::Current()) e->GetScheduler().Delay(GetID(), RetryDelay(retryAttempt), std::move(load), true);
}

void AdPlaybackService::OnRvLoaded() {
  // A successful load resets the back-off, so the next failure waits 2 seconds again.
  if (RVListener) RVListener->retryAttempt = 0;
  Log::Info("RV加载成功");
}

void AdPlaybackService::OnRvLoadFailed(int errorCode) {
  Log::Error("当奖励广告加载失败时被解雇");
  if (!RVListener) return;
  // Raised before the delay is computed, so the first retry uses attempt 1.
  int attempt = ++RVListener->retryAttempt;
  // The weak pointer keeps a waiting retry from holding on to a listener that has been dropped or
  // replaced.
  std::weak_ptr<RewardedAdListener> l = RVListener;
  ScheduleRetry(attempt, [l] {
    if (auto s = l.lock()) s->Load();
  });
}

void AdPlaybackService::OnIvLoaded() {
  if (IVListener) IVListener->retryAttempt = 0;
}

void AdPlaybackService::OnIvLoadFailed(int errorCode) {
  Log::Error("当插播广告无法加载时触发");
  if (!IVListener) return;
  int attempt = ++IVListener->retryAttempt;
  std::weak_ptr<IntersitalAdListener> l = IVListener;
  ScheduleRetry(attempt, [l] {
    if (auto s = l.lock()) s->Load();
  });
}

bool AdPlaybackService::RVIsRead() const {
  AdNetwork* net = Network();
  return net && net->IsRewardedReady(RvUnitId);
}

bool AdPlaybackService::IVIsRead() const {
  AdNetwork* net = Network();
  return net && net->IsInterstitialReady(IvUnitId);
}

bool AdPlaybackService::IsWaitingForRv() const {
  Engine* e = Engine::Current();
  // A waitTask_ of 0 means that no wait is running.
  return e && waitTask_ && e->GetScheduler().IsPending(waitTask_);
}

void AdPlaybackService::ShowRv() {
  // Clears the mark left by the previous video; otherwise closing this one early would still count
  // as earned.
  if (RVListener) RVListener->PlayFinish = false;
  if (AdNetwork* net = Network()) net->ShowRewarded(RvUnitId, ad_Id);
}

// Moves the callback out and clears both members before calling it. At most one of success and
// failure runs for a request, and a callback that calls PlayRv again does not have its new
// callbacks wiped.
void AdPlaybackService::RunRvSuccess() {
  std::function<void()> fn = std::move(mRvPlaySuccess);
  mRvPlaySuccess = nullptr;
  mRvPlayFail = nullptr;
  if (fn) fn();
}

void AdPlaybackService::RunRvFail() {
  std::function<void()> fn = std::move(mRvPlayFail);
  mRvPlaySuccess = nullptr;
  mRvPlayFail = nullptr;
  if (fn) fn();
}

void AdPlaybackService::PlayRv(std::function<void()> rvloadsuccess, std::function<void()> failcallback,
                               const std::string& id) {
  ad_Id = id;
  ad_type = 0;
  Handle<AdPlaybackService> h(this);
  // The success wrapper also stamps IvLastPlayTime after the caller's code, so a paid reward
  // restarts the interstitial cool-down too.
  mRvPlaySuccess = [h, rvloadsuccess = std::move(rvloadsuccess)] {
    if (rvloadsuccess) rvloadsuccess();
    if (h) h->IvLastPlayTime = h->Now();
  };
  mRvPlayFail = std::move(failcallback);
  Engine* e = Engine::Current();
  // A new request ends the wait of the previous one, whose callbacks have just been replaced and
  // will not run.
  if (e && waitTask_) e->GetScheduler().Cancel(waitTask_);
  waitTask_ = 0;
  if (RVIsRead()) {
    ShowRv();
    return;
  }
  if (!e) return;
  IsRvToIv = false;
  waitChecks_ = 0;
  // Checks repeatedly whether a rewarded ad has loaded. Each way out cancels the task and zeroes
  // waitTask_ first, so IsWaitingForRv is already false when an ad is shown or a callback runs.
  waitTask_ = e->GetScheduler().Repeat(
      GetID(), 1.0, 1.0,
      [this] {
        ++waitChecks_;
        if (RVIsRead()) {
          Engine::Current()->GetScheduler().Cancel(waitTask_);
          waitTask_ = 0;
          ShowRv();
          return;
        }
        // The fallback comes only on check number kRvWaitChecks; a video that is ready on that
        // same check still wins, as it is tested first.
        if (waitChecks_ < kRvWaitChecks) return;
        Engine::Current()->GetScheduler().Cancel(waitTask_);
        waitTask_ = 0;
        if (IVIsRead()) {
          Log::Error("Iv读取成功");
          IsRvToIv = true;
          // The stand-in pays the reward whatever becomes of it, even a failure to display.
          IVPlayEvent = [this](IvPlayEvent) { RunRvSuccess(); };
          if (AdNetwork* net = Network()) net->ShowInterstitial(IvUnitId, ad_Id);
          return;
        }
        Log::Info("替代IV播放失败");
        AttributionEvents::SendAd_analysis(ad_Id, "NoRv", 0);
        RunRvFail();
        AttributionEvents::SendNoAD(ad_Id, 1);
      },
      true);
}

// Only marks the reward as earned. It is paid in OnRvHidden, so the network has to report the
// reward before the ad is hidden.
void AdPlaybackService::OnRvReward() {
  Log::Info("广告播放完成");
  if (RVListener) RVListener->PlayFinish = true;
}

void AdPlaybackService::OnRvHidden() {
  Log::Info("奖励广告被解雇");
  if (RVListener && RVListener->PlayFinish) {
    SetTotalVideoPlayCount(TotalVideoPlayCount() + 1);
    RunRvSuccess();
    AttributionEvents::SendAD(ad_Id, 1);
    AttributionEvents::SendAd_analysis(ad_Id, "RV", 0);
  } else {
    RunRvFail();
    AttributionEvents::SendNoAD(ad_Id, 1);
  }
  if (RVListener) RVListener->Load();
}

// A video that fails to display ends the request as failed; the interstitial fallback belongs to
// the wait in PlayRv.
void AdPlaybackService::OnRvDisplayFailed(int errorCode) {
  Log::Info("广告不能播放时");
  RunRvFail();
  AttributionEvents::SendNoAD(ad_Id, 1);
  if (RVListener) RVListener->Load();
}

// Clears the stored callback before calling it, so an outcome is delivered once and the callback
// may start another PlayIv.
void AdPlaybackService::DeliverIv(IvPlayEvent e) {
  std::function<void(IvPlayEvent)> fn = std::move(IVPlayEvent);
  IVPlayEvent = nullptr;
  if (fn) fn(e);
}

void AdPlaybackService::PlayIv(std::function<void(IvPlayEvent)> callback, const std::string& id, int type) {
  ad_Id = id;
  ad_type = type;
  IsRvToIv = false;
  Handle<AdPlaybackService> h(this);
  IVPlayEvent = [h, callback = std::move(callback)](IvPlayEvent e) {
    if (callback) callback(e);
    // Only a shown and closed interstitial restarts the cool-down; refusals and failures leave the
    // time as it was.
    if (h && e == IvPlayEvent::succeed) h->IvLastPlayTime = h->Now();
  };
  // The limit itself passes: with an interval of 30 and a last play at 100, a request at 129 is
  // refused and one at 130 goes on.
  if (Now() - IvLastPlayTime < IVInterval) {
    Log::Info("广告弹出时间不够");
    DeliverIv(IvPlayEvent::InTheClearance);
    AttributionEvents::SendNoAD(ad_Id, 0);
    AttributionEvents::SendAd_analysis(ad_Id, "Ivincd", ad_type);
  } else if (IVIsRead()) {
    // Nothing is delivered yet; the outcome comes later through OnIvHidden or OnIvDisplayFailed.
    if (AdNetwork* net = Network()) net->ShowInterstitial(IvUnitId, ad_Id);
  } else {
    AttributionEvents::SendNoAD(ad_Id, 0);
    DeliverIv(IvPlayEvent::FailedLoading);
    AttributionEvents::SendAd_analysis(ad_Id, "NoIv", ad_type);
  }
}

void AdPlaybackService::OnIvHidden() {
  Log::Info("当插播广告被解雇时被解雇");
  if (IVListener) IVListener->Load();
  if (IsRvToIv) {
    DeliverIv(IvPlayEvent::IvToRv);
    AttributionEvents::SendAd_analysis(ad_Id, "replaceRv", 0);
  } else {
    DeliverIv(IvPlayEvent::succeed);
    AttributionEvents::SendAd_analysis(ad_Id, "Iv", ad_type);
  }
  AttributionEvents::SendAD(ad_Id, 0);
}

void AdPlaybackService::OnIvDisplayFailed() {
  Log::Info("当插播视频无法显示时被触发");
  if (IVListener) IVListener->Load();
  DeliverIv(IvPlayEvent::FailedLoading);
  AttributionEvents::SendNoAD(ad_Id, 0);
}

RR_REGISTER_COMPONENT(AdPlaybackService);

}  // namespace rr
