#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/ad_des.h"
#include "services/attribution_manager.h"
#include "shell/view_base.h"

namespace rr {

class AdPlaybackService;

// The one door from the screens to advertising and analytics: rewarded videos, interstitials
// and the named events. Opened at start-up, never closed; reachable as Global::SDK.
class SDKView : public ViewBase {
  RR_COMPONENT(SDKView)
 public:
  // Blocks the screen while an advertisement is pending.
  Node* MASK = nullptr;
  AttributionManager* attributionInstance = nullptr;
  AdPlaybackService* adinstance = nullptr;
  // Built once, at the first frame, and not refreshed.
  EventPairs commonEvent;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Start() override;
  void OnDestroy() override;

  // callback(true) when the reward is earned; with the tutorial unfinished at once.
  void ShowReward(std::function<void(bool)> callback, const std::string& des);
  // call_back gets the outcome exactly once; up to level 2 or during the tutorial at once.
  void ShowInterstitial(std::function<void(IvPlayEvent)> call_back, const std::string& des, int type);
  void ShowInterstitial(std::function<void(IvPlayEvent)> call_back, AdDes des, int type) {
    ShowInterstitial(std::move(call_back), AdDesName(des), type);
  }
  // The common pairs, then `args`; an argument replaces a common pair of the same key.
  void SendEvent(const std::string& id, const EventPairs& args);

  void StageStart(int stageid);
  void StageEnd(int stageid, bool iswin);
  void VIPTheme(int themeid);
  void SwitchTopic(int themeid);
  void TakePhoto();
  void VoteCount();
  void Dailytask();
  void DailyReward();
  void Turntable();
  void UnlockVIP();
  void VIPDaily();
  void PremiumVIPDaily();

 private:
  void SetMask(bool on);
};

}  // namespace rr
