#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/game_run.h"
#include "platform/core/component.h"
#include "platform/core/scheduler.h"
#include "services/ad_des.h"
#include "shell/scene_singleton.h"

namespace rr {

class AdNetwork;
class AdPlaybackService;

// Names the per-format report line uses.
enum class MAdType {
  Interstitial = 0,
  Rewarded = 1,
  CrossPromotionInterstitial = 2,
  CrossPromotionRewarded = 3,
  Banner = 4,
  MRec = 5
};
enum class MAdEvent {
  AdNotReady = 0,
  AdLoaded = 1,
  AdLoadedFail = 2,
  AdStart = 3,
  AdShowFailed = 4,
  AdClick = 5,
  AdExpired = 6,
  AdRevenuePaid = 7,
  AdClose = 8,
  AdReward = 9
};
const char* MAdTypeName(MAdType t);
const char* MAdEventName(MAdEvent e);

// The rewarded unit's handlers: keeps one video loaded, retrying with a growing delay.
class RewardedAdListener {
 public:
  explicit RewardedAdListener(AdPlaybackService* service);
  int retryAttempt = 0;
  bool PlayFinish = false;
  void Load();

 private:
  AdPlaybackService* service_;
};

// The interstitial unit's handlers.
class IntersitalAdListener {
 public:
  explicit IntersitalAdListener(AdPlaybackService* service);
  int retryAttempt = 0;
  void Load();

 private:
  AdPlaybackService* service_;
};

// The game's layer over the ad network: keeps a rewarded video and an interstitial loaded,
// paces interstitials, waits up to six seconds for a rewarded video that is not ready and then
// shows an interstitial in its place, counts watched videos and reports every outcome. Its
// timed steps run on real (unscaled) time so a paused game does not stall them.
class AdPlaybackService : public Behaviour, public SceneSingleton<AdPlaybackService> {
  RR_COMPONENT(AdPlaybackService)
 public:
  static constexpr const char* kTotalVideoPlayCountKey = "GameData_TotalVideoPlayCount";
  static constexpr int kRvWaitChecks = 6;

  float IVInterval = 60;
  double IvLastPlayTime = 0;
  std::shared_ptr<RewardedAdListener> RVListener;
  std::shared_ptr<IntersitalAdListener> IVListener;
  std::function<void()> mRvPlaySuccess;
  std::function<void()> mRvPlayFail;
  std::function<void(IvPlayEvent)> IVPlayEvent;
  bool IsRvToIv = false;
  std::string ad_Id;
  int ad_type = 0;

  // This run's keys and units, from the configuration when the service starts.
  struct Keys {
    std::string sdkKey, rvUnitId, ivUnitId;
  };
  static std::string& RunSdkKey() { return RunPart<Keys>().sdkKey; }
  static std::string& RunRvUnitId() { return RunPart<Keys>().rvUnitId; }
  static std::string& RunIvUnitId() { return RunPart<Keys>().ivUnitId; }
  static inline RunValue<std::string, &RunSdkKey> SdkKey;
  static inline RunValue<std::string, &RunRvUnitId> RvUnitId;
  static inline RunValue<std::string, &RunIvUnitId> IvUnitId;

  // Rewarded videos watched to the end, kept in the store under its own unprefixed key.
  static float TotalVideoPlayCount();
  static void SetTotalVideoPlayCount(float v);

  void Start() override;
  void PlayRv(std::function<void()> rvloadsuccess, std::function<void()> failcallback, const std::string& id);
  void PlayIv(std::function<void(IvPlayEvent)> callback, const std::string& id, int type);
  bool RVIsRead() const;
  bool IVIsRead() const;

  // Reports of the network (the listeners and the tests come through here).
  void OnSdkInitialized();
  void OnRvLoaded();
  void OnRvLoadFailed(int errorCode);
  void OnRvDisplayFailed(int errorCode);
  void OnRvHidden();
  void OnRvReward();
  void OnIvLoaded();
  void OnIvLoadFailed(int errorCode);
  void OnIvDisplayFailed();
  void OnIvHidden();

  // Whether the six-second wait for a rewarded video is running.
  bool IsWaitingForRv() const;
  // When the retry routine of a listener will load again (unscaled seconds from now), or -1.
  static double RetryDelay(int retryAttempt);

 private:
  friend class RewardedAdListener;
  friend class IntersitalAdListener;
  AdNetwork* Network() const;
  double Now() const;
  void ShowRv();
  void DeliverIv(IvPlayEvent e);
  void RunRvSuccess();
  void RunRvFail();
  void ScheduleRetry(int retryAttempt, std::function<void()> load);
  TaskId waitTask_ = 0;
  int waitChecks_ = 0;
};

}  // namespace rr
