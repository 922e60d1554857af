/*
 * Simulates an advertising network inside the program, with prefab cards as adverts. Load
 * schedules FinishLoad, which fills a unit by seeded chance or by a forced outcome; Show spends
 * that fill and builds the card; Tick counts down to the reward and CloseCard ends the showing.
 * Results go through Report to the format's handlers and then to the common report callback.
 * Delayed work goes through the engine's scheduler and checks alive_, so it does nothing once the
 * network is destroyed. One card is up at a time, and card_, showing_ and showingInfo_ describe
 * it.
 */
#include "platform/devices/ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/prefab.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "platform/devices/android_bridge.h"
#include "platform/devices/device_texts.h"

namespace rr {

namespace {
constexpr const char* kRewardedCard = "Prefabs/Devices/RewardedAd";
constexpr const char* kInterstitialCard = "Prefabs/Devices/InterstitialAd";

// A missing card, path or Text is passed over silently, so a card prefab may leave out a label.
void SetCardText(Node* card, const char* path, const std::string& text) {
  Node* n = card ? card->Find(path) : nullptr;
  if (Text* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}
}  // namespace

std::optional<AdForcedOutcome> ParseAdForcedOutcome(std::string_view word) {
  // An empty word means off, while an unknown one gives nullopt so the caller can warn. Matching
  // is case-sensitive.
  if (word == "off" || word.empty()) return AdForcedOutcome::None;
  if (word == "reward") return AdForcedOutcome::Reward;
  if (word == "noFill") return AdForcedOutcome::NoFill;
  if (word == "displayFail") return AdForcedOutcome::DisplayFail;
  if (word == "closeEarly") return AdForcedOutcome::CloseEarly;
  return std::nullopt;
}

const char* AdForcedOutcomeName(AdForcedOutcome o) {
  switch (o) {
    case AdForcedOutcome::None:
      return "off";
    case AdForcedOutcome::Reward:
      return "reward";
    case AdForcedOutcome::NoFill:
      return "noFill";
    case AdForcedOutcome::DisplayFail:
      return "displayFail";
    case AdForcedOutcome::CloseEarly:
      return "closeEarly";
  }
  return "off";
}

AdNetworkOptions AdNetworkOptions::FromSettings() {
  const Settings& s = Settings::Current();
  AdNetworkOptions o;
  o.loadLatencySeconds = s.GetNumber("ad_load_latency_seconds");
  o.fillRate = s.GetNumber("ad_fill_rate");
  // Negative seeds become 0 first, since converting a negative double to an unsigned integer is
  // undefined.
  o.seed = static_cast<uint64_t>(std::max(0.0, s.GetNumber("ad_seed")));
  o.rewardedSeconds = s.GetNumber("ad_rewarded_seconds");
  std::string forced = s.GetString("ad_force_outcome");
  if (auto f = ParseAdForcedOutcome(forced)) {
    o.forced = *f;
  } else {
    Log::Warning("ad_force_outcome: not one of reward, noFill, displayFail, closeEarly, off; the player decides");
  }
  return o;
}

AdNetwork::AdNetwork() { Configure(AdNetworkOptions::FromSettings()); }

AdNetwork::~AdNetwork() {
  // Scheduled callbacks hold a bare `this` and are not cancelled; dropping the token turns them
  // into no-ops. The card's button listeners hold `this` too, so the card goes with the network.
  alive_.reset();
  if (Node* c = card_.Get()) Node::Destroy(c);
}

// Reseeding makes the same order of loads give the same rolls again. Units keep their state, and
// forced outcomes set here do not fill empty units as SetForcedOutcome does.
void AdNetwork::Configure(const AdNetworkOptions& options) {
  options_ = options;
  forced_[0] = forced_[1] = options.forced;
  rng_.seed(options.seed);
}

void AdNetwork::SetForcedOutcome(AdForcedOutcome o) {
  SetForcedOutcome(AdFormat::Interstitial, o);
  SetForcedOutcome(AdFormat::Rewarded, o);
}

namespace {
// An outcome that needs an advert on screen: every load fills while it is forced.
bool FillsEveryLoad(AdForcedOutcome o) {
  return o == AdForcedOutcome::Reward || o == AdForcedOutcome::CloseEarly || o == AdForcedOutcome::DisplayFail;
}
}  // namespace

void AdNetwork::SetForcedOutcome(AdFormat f, AdForcedOutcome o) {
  forced_[int(f)] = o;
  // Forcing NoFill also empties units already loaded. A unit still loading is not filled here,
  // because FinishLoad reads the forced outcome when the load ends.
  for (auto& [key, unit] : units_) {
    if (key.first != int(f)) continue;
    if (o == AdForcedOutcome::NoFill) unit.ready = false;
    // A unit left empty by an earlier no-fill is filled at once, so a script need not wait out
    // the game's retry back-off.
    if (FillsEveryLoad(o) && !unit.ready && !unit.loading && initialised_ && HasSdkKey() && !key.second.empty()) {
      unit.ready = true;
      std::string id = key.second;
      Later(0, [this, f, id] { Report(f, AdReport::Loaded, id); });
    }
  }
}

// Without a current engine the work is dropped, not run at once.
void AdNetwork::Later(double seconds, std::function<void()> fn, ObjectID owner) {
  Engine* e = Engine::Current();
  if (!e) return;
  std::weak_ptr<int> alive = alive_;
  e->GetScheduler().Delay(
      owner, seconds,
      [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
      },
      true);
}

void AdNetwork::Initialize(std::function<void()> onInitialised) {
  // A repeated call is ignored along with its callback, whether the first is pending or done.
  if (initialised_ || initialising_) return;
  initialising_ = true;
  Later(kInitSeconds, [this, onInitialised = std::move(onInitialised)] {
    initialising_ = false;
    initialised_ = true;
    if (onInitialised) onInitialised();
  });
}

void AdNetwork::Load(AdFormat f, const std::string& unit) {
  Unit& u = units_[{int(f), unit}];
  // A load already under way answers for this call too: one report follows, and loadsStarted_ does
  // not count the repeat.
  if (u.loading) return;
  ++loadsStarted_;
  if (u.ready) {
    // Already filled: the SDK says so again.
    Later(0, [this, f, unit] { Report(f, AdReport::Loaded, unit); });
    return;
  }
  u.loading = true;
  Later(options_.loadLatencySeconds, [this, f, unit] { FinishLoad(f, unit); });
}

void AdNetwork::FinishLoad(AdFormat f, const std::string& unit) {
  Unit& u = units_[{int(f), unit}];
  u.loading = false;
  // The roll is drawn even when the outcome is forced, so each finished load uses one draw and
  // later rolls do not shift. With a fill rate of 0.8, a roll of 0.79 fills and 0.8 does not.
  double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
  // Without a key or a unit the real SDK fills nothing either.
  bool filled = initialised_ && HasSdkKey() && !unit.empty() && forced_[int(f)] != AdForcedOutcome::NoFill &&
                (roll < options_.fillRate || FillsEveryLoad(forced_[int(f)]));
  // Set before the report, so a handler that asks IsReady gets the new state.
  u.ready = filled;
  Report(f, filled ? AdReport::Loaded : AdReport::LoadFailed, unit, filled ? 0 : kErrorNoFill);
}

bool AdNetwork::IsReady(AdFormat f, const std::string& unit) const {
  // Looks up with find, as operator[] would add a unit for each id asked about.
  auto it = units_.find({int(f), unit});
  return it != units_.end() && it->second.ready;
}

void AdNetwork::Report(AdFormat f, AdReport r, const std::string& unit, int code) {
  const Handlers& h = handlers_[int(f)];
  switch (r) {
    case AdReport::Loaded:
      if (h.loaded) h.loaded(unit);
      break;
    case AdReport::LoadFailed:
      if (h.loadFailed) h.loadFailed(unit, code);
      break;
    case AdReport::Displayed:
      if (h.displayed) h.displayed(unit);
      break;
    case AdReport::DisplayFailed:
      if (h.displayFailed) h.displayFailed(unit, code);
      break;
    case AdReport::Hidden:
      if (h.hidden) h.hidden(unit);
      break;
    case AdReport::Reward:
      if (h.reward) h.reward(unit, "coins", 1);
      break;
    // Clicked and RevenuePaid have no handler of their own and reach only report_.
    default:
      break;
  }
  if (report_) {
    // showingInfo_ outlives the card, so Hidden still carries the placement and revenue. A report
    // for another unit gets a plain record with zero revenue.
    AdInfo info = showingInfo_;
    if (info.unitId != unit) info = AdInfo{unit, "", "RunwayAds stand-in", unit, 0};
    report_(f, r, info);
  }
}

Node* AdNetwork::Card() const { return card_.Get(); }

std::optional<AdFormat> AdNetwork::ShowingFormat() const {
  // showing_ keeps the last format after a close, so the card decides whether it counts.
  if (!Card()) return std::nullopt;
  return showing_;
}

void AdNetwork::Show(AdFormat f, const std::string& unit, const std::string& placement) {
  Unit& u = units_[{int(f), unit}];
  // A refusal because another card is up leaves this unit's fill unspent.
  if (!u.ready || IsShowing()) {
    Later(0, [this, f, unit] { Report(f, AdReport::DisplayFailed, unit, kErrorNotReady); });
    return;
  }
  // The fill is spent before the display can fail, so after a display failure the unit needs a new
  // Load.
  u.ready = false;
  showingInfo_ =
      AdInfo{unit, placement, "RunwayAds stand-in", unit + "/house", f == AdFormat::Rewarded ? 0.012 : 0.004};
  const AdForcedOutcome forced = forced_[int(f)];
  if (forced == AdForcedOutcome::DisplayFail) {
    Later(0, [this, f, unit] { Report(f, AdReport::DisplayFailed, unit, kErrorDisplay); });
    return;
  }
  showing_ = f;
  BuildCard(f);
  if (!Card()) {
    Log::Error("AdNetwork: the advertisement card could not be built; reported as a display failure");
    Later(0, [this, f, unit] { Report(f, AdReport::DisplayFailed, unit, kErrorDisplay); });
    return;
  }
  Later(
      0,
      [this, f, unit] {
        Report(f, AdReport::Displayed, unit);
        Report(f, AdReport::RevenuePaid, unit);
      },
      card_.ID());
  // Closes a rewarded card before its countdown can pay: 5 seconds closes after 1, and 1 second
  // closes after 0.5.
  if (forced == AdForcedOutcome::CloseEarly)
    ForcedClose(f == AdFormat::Rewarded ? std::min(1.0, options_.rewardedSeconds / 2)
                                        : options_.interstitialCloseAfter);
  // A rewarded card forced to Reward is closed from Tick once it has paid; an interstitial has no
  // countdown, so its close is scheduled here.
  if (forced == AdForcedOutcome::Reward && f == AdFormat::Interstitial)
    ForcedClose(options_.interstitialCloseAfter + 0.5);
}

void AdNetwork::BuildCard(AdFormat f) {
  Engine* e = Engine::Current();
  if (!e) return;
  Node* card = InstantiatePrefab(f == AdFormat::Rewarded ? kRewardedCard : kInterstitialCard, e->SceneRoot());
  if (!card) return;
  card->SetName(f == AdFormat::Rewarded ? "RewardedAdCard" : "InterstitialAdCard");
  card->SetAsLastSibling();
  card_ = Handle<Node>(card);
  rewardPaid_ = false;
  SetCardText(card, "badge/text", DeviceTexts::Current(DeviceText::AdBadge));
  if (Node* close = card->Find("btnClose")) {
    if (Button* b = close->GetComponent<Button>()) b->onClick.AddListener([this] { CloseCard(); }, card);
    // A rewarded card can be closed from the start, giving up the reward; an interstitial's button
    // waits for ShowCloseButton.
    close->SetActive(f == AdFormat::Rewarded);
  }
  // The advert's own button: the real SDK opens the store and reports the click.
  if (Node* cta = card->Find("cta")) {
    if (Button* b = cta->GetComponent<Button>())
      b->onClick.AddListener([this] { Report(showing_, AdReport::Clicked, showingInfo_.unitId); }, card);
  }
  if (f == AdFormat::Rewarded) {
    // Rounded up and at least 1: 4.2 seconds counts from 5, and 0 still takes one tick.
    secondsLeft_ = std::max(1, int(std::ceil(options_.rewardedSeconds)));
    SetCardText(card, "countdown/text",
                DeviceTexts::Format(DeviceText::RewardIn, AndroidBridge::LocaleTag(), std::to_string(secondsLeft_)));
    // Repeat does not go through Later, so it needs its own check of the token.
    std::weak_ptr<int> alive = alive_;
    e->GetScheduler().Repeat(
        card->GetID(), 1.0, 1.0,
        [this, alive] {
          if (!alive.expired()) Tick();
        },
        true);
  } else {
    secondsLeft_ = 0;
    Later(
        options_.interstitialCloseAfter, [this] { ShowCloseButton(); }, card->GetID());
  }
}

void AdNetwork::Tick() {
  Node* card = Card();
  // The repeat may go on after the payout; rewardPaid_ keeps the reward to one per card. From 3,
  // the ticks show 2 and 1, and the third pays.
  if (!card || rewardPaid_) return;
  secondsLeft_ = std::max(0, secondsLeft_ - 1);
  if (secondsLeft_ > 0) {
    SetCardText(card, "countdown/text",
                DeviceTexts::Format(DeviceText::RewardIn, AndroidBridge::LocaleTag(), std::to_string(secondsLeft_)));
    return;
  }
  rewardPaid_ = true;
  SetCardText(card, "countdown/text", DeviceTexts::Current(DeviceText::RewardGranted));
  Report(AdFormat::Rewarded, AdReport::Reward, showingInfo_.unitId);
  if (forced_[int(AdFormat::Rewarded)] == AdForcedOutcome::Reward) ForcedClose(0.5);
}

void AdNetwork::ShowCloseButton() {
  if (Node* close = Card() ? Card()->Find("btnClose") : nullptr) close->SetActive(true);
}

void AdNetwork::ForcedClose(double after) {
  // A reward handler may already have closed the card, and then nothing is left to schedule.
  Node* card = Card();
  if (!card) return;
  Later(
      after, [this] { CloseCard(); }, card->GetID());
}

void AdNetwork::CloseCard() {
  Node* card = Card();
  if (!card) return;
  // Cleared before the report, so a Hidden handler finds no card up and a second close returns
  // early without reporting again.
  card_ = Handle<Node>();
  Node::Destroy(card);
  Report(showing_, AdReport::Hidden, showingInfo_.unitId);
}

}  // namespace rr
