#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scheduler.h"

namespace rr {

class Node;
class Text;

enum class AdFormat { Interstitial = 0, Rewarded = 1 };

// What the stand-in does instead of what a player would (settings and the replays' command).
enum class AdForcedOutcome {
  None,         // the player decides: the card stays until its close button is tapped
  Reward,       // a shown ad runs to its end and closes by itself (rewarded: reward paid)
  NoFill,       // every load fails (no fill)
  DisplayFail,  // every show fails to display
  CloseEarly,   // a shown ad is closed after one second (rewarded: before the reward)
};
// "reward", "noFill", "displayFail", "closeEarly", "off" (None); nothing for another word.
std::optional<AdForcedOutcome> ParseAdForcedOutcome(std::string_view word);
const char* AdForcedOutcomeName(AdForcedOutcome o);

// The kinds of report an ad network gives per format, in the order a play usually brings them.
enum class AdReport { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, RevenuePaid, Hidden, Reward };

struct AdInfo {
  std::string unitId;
  std::string placement;
  std::string networkName = "RunwayAds stand-in";
  std::string networkPlacement;
  double revenue = 0;
};

struct AdNetworkOptions {
  double loadLatencySeconds = 1.5;
  double fillRate = 0.9;
  uint64_t seed = 1;
  double rewardedSeconds = 15;        // the countdown of a rewarded video
  double interstitialCloseAfter = 2;  // an interstitial's close button shows after this
  AdForcedOutcome forced = AdForcedOutcome::None;
  // Read from the settings: ad_load_latency_seconds, ad_fill_rate, ad_seed,
  // ad_rewarded_seconds, ad_force_outcome.
  static AdNetworkOptions FromSettings();
};

// The stand-in for the phone's ad mediation SDK. It starts asynchronously, loads each unit
// with a latency and a fill rate (drawn from its own seeded source, so headless runs repeat),
// and shows an advertisement as a card drawn over everything: a rewarded video with a
// countdown and a close button (closing before the countdown ends forfeits the reward), an
// interstitial whose close button appears after two seconds. Every report reaches its handler
// on the main thread in a later frame than the request, as the real SDK's do. Time is real
// (unscaled) time.
class AdNetwork : public EngineService {
 public:
  // One format's reports; `reward` comes for rewarded videos only.
  struct Handlers {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int errorCode)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit, int errorCode)> displayFailed;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit, const std::string& label, int amount)> reward;
  };
  // Every report of every format, after the format's own handler.
  using ReportHandler = std::function<void(AdFormat, AdReport, const AdInfo&)>;

  static constexpr int kErrorNoFill = 204;
  static constexpr int kErrorNotReady = -23;
  static constexpr int kErrorDisplay = -5601;
  static constexpr double kInitSeconds = 0.3;

  AdNetwork();
  ~AdNetwork() override;

  void Configure(const AdNetworkOptions& options);
  const AdNetworkOptions& Options() const { return options_; }
  // For both formats, or only one. No fill also empties the units of that format loaded now.
  void SetForcedOutcome(AdForcedOutcome o);
  void SetForcedOutcome(AdFormat f, AdForcedOutcome o);
  AdForcedOutcome ForcedOutcome(AdFormat f) const { return forced_[int(f)]; }

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  bool HasSdkKey() const { return !sdkKey_.empty(); }
  // Reports once, kInitSeconds later.
  void Initialize(std::function<void()> onInitialised);
  bool IsInitialized() const { return initialised_; }

  void SetHandlers(AdFormat f, Handlers h) { handlers_[int(f)] = std::move(h); }
  void SetReportHandler(ReportHandler h) { report_ = std::move(h); }

  void LoadRewarded(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
  void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
  bool IsRewardedReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
  bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
  void ShowRewarded(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Rewarded, unit, placement);
  }
  void ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Interstitial, unit, placement);
  }

  // The card on screen, if any, and what the player can do with it.
  Node* Card() const;
  bool IsShowing() const { return Card() != nullptr; }
  std::optional<AdFormat> ShowingFormat() const;
  // Whole seconds left on a rewarded card's countdown (0 once the reward is paid).
  int SecondsLeft() const { return secondsLeft_; }
  // What the card's close button does.
  void CloseCard();

  // Loads started so far (tests read the retry timing off it).
  int LoadsStarted() const { return loadsStarted_; }

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  using Key = std::pair<int, std::string>;
  void Load(AdFormat f, const std::string& unit);
  bool IsReady(AdFormat f, const std::string& unit) const;
  void Show(AdFormat f, const std::string& unit, const std::string& placement);
  void FinishLoad(AdFormat f, const std::string& unit);
  void Report(AdFormat f, AdReport r, const std::string& unit, int code = 0);
  void Later(double seconds, std::function<void()> fn, ObjectID owner = {});
  void BuildCard(AdFormat f);
  void Tick();
  void ShowCloseButton();
  void ForcedClose(double after);

  AdNetworkOptions options_;
  AdForcedOutcome forced_[2] = {AdForcedOutcome::None, AdForcedOutcome::None};
  std::mt19937_64 rng_;
  std::string sdkKey_;
  bool initialised_ = false;
  bool initialising_ = false;
  Handlers handlers_[2];
  ReportHandler report_;
  std::map<Key, Unit> units_;
  int loadsStarted_ = 0;
  // Timed work holds this weakly: none of it runs once the network is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // The play on screen.
  Handle<Node> card_;
  AdFormat showing_ = AdFormat::Rewarded;
  AdInfo showingInfo_;
  int secondsLeft_ = 0;
  bool rewardPaid_ = false;
};

}  // namespace rr
