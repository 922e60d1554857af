/*
 * Builds the services' configuration and hands out its keys, unit ids and event tokens. On first
 * use the manager loads the JSON asset, lets a stored record replace it as a whole, and then lays
 * non-empty settings over single fields. That order sets the precedence: settings first, then the
 * stored record, then the asset. The record is held in one JsonData that a load replaces, so
 * references taken from it must not be kept across a load or a reset.
 */
#include "services/config_manager.h"

#include "data/game_run.h"
#include "platform/core/engine.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/settings.h"
#include "state/storage.h"

namespace rr {

namespace {
// The run's ConfigManager.
struct ConfigManagerRun {
  std::unique_ptr<ConfigManager> instance;
};
std::unique_ptr<ConfigManager>& Slot() { return RunPart<ConfigManagerRun>().instance; }

std::string Str(const nlohmann::ordered_json& o, const char* key) {
  auto it = o.find(key);
  // The type is tested before get, which would throw on a mismatch. A missing key, a null or a
  // number such as 5 therefore reads as "".
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool Flag(const nlohmann::ordered_json& o, const char* key) {
  auto it = o.find(key);
  // Only a JSON true counts; the number 1 and the string "true" both read as false.
  return it != o.end() && it->is_boolean() && it->get<bool>();
}
const nlohmann::ordered_json* Section(const nlohmann::ordered_json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  // The pointer leads into j, so it may be used only while j is alive and unchanged.
  return it != j.end() && it->is_object() ? &*it : nullptr;
}
}  // namespace

AttributionSettings& JsonData::Attribution() {
  // A section that was never asked for stays null, which lets ToJson leave it out.
  if (!attribution_) attribution_ = std::make_unique<AttributionSettings>();
  return *attribution_;
}

AdMediationSettings& JsonData::AdMediation() {
  if (!adMediation_) adMediation_ = std::make_unique<AdMediationSettings>();
  return *adMediation_;
}

std::unique_ptr<JsonData> JsonData::FromJson(const nlohmann::ordered_json& j) {
  auto d = std::make_unique<JsonData>();
  if (const auto* a = Section(j, "AttributionSettings")) {
    AttributionSettings& s = d->Attribution();
    s.Vaild = Flag(*a, "Vaild");
    s.AppID = Str(*a, "AppID");
    // Array elements that are not objects are skipped, but an object lacking Key or Value is kept
    // with empty text in that place.
    if (auto ev = a->find("events"); ev != a->end() && ev->is_array())
      for (const auto& e : *ev)
        if (e.is_object()) s.events.push_back({Str(e, "Key"), Str(e, "Value")});
  }
  if (const auto* m = Section(j, "AdMediationSettings")) {
    AdMediationSettings& s = d->AdMediation();
    s.Vaild = Flag(*m, "Vaild");
    s.SdkKey = Str(*m, "SdkKey");
    s.InterstitialAdUnitId = Str(*m, "InterstitialAdUnitId");
    s.RewardedAdUnitId = Str(*m, "RewardedAdUnitId");
    s.BannerAdUnitId = Str(*m, "BannerAdUnitId");
    s.OpenAdUnitId = Str(*m, "OpenAdUnitId");
    s.MRecAdUnitId = Str(*m, "MRecAdUnitId");
  }
  return d;
}

nlohmann::ordered_json JsonData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (attribution_) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, so
    // each event is written in the form FromJson reads.
    for (const auto& e : attribution_->events) events.push_back({{"Key", e.Key}, {"Value", e.Value}});
    j["AttributionSettings"] = {{"Vaild", attribution_->Vaild}, {"AppID", attribution_->AppID}, {"events", events}};
  }
  if (adMediation_) {
    const AdMediationSettings& m = *adMediation_;
    j["AdMediationSettings"] = {{"Vaild", m.Vaild},
                                {"SdkKey", m.SdkKey},
                                {"InterstitialAdUnitId", m.InterstitialAdUnitId},
                                {"RewardedAdUnitId", m.RewardedAdUnitId},
                                {"BannerAdUnitId", m.BannerAdUnitId},
                                {"OpenAdUnitId", m.OpenAdUnitId},
                                {"MRecAdUnitId", m.MRecAdUnitId}};
  }
  return j;
}

JsonData& JsonDataConfig::Data() { return *data_; }

void JsonDataConfig::Load() {
  // Starting from an empty record means a failed asset still leaves data to work with, and a
  // repeated Load keeps nothing of the previous one.
  data_ = std::make_unique<JsonData>();
  Engine* e = Engine::Current();
  JsonPtr asset = e ? e->Get<Resources>().LoadJson(kAssetPath) : nullptr;
  if (!asset) {
    Log::Error(std::string(kAssetPath) +
               ": the service configuration is missing or broken; the services start without keys");
  } else if (!asset->is_object()) {
    Log::Error(std::string(kAssetPath) +
               ": the service configuration must be an object; the services start without keys");
  } else {
    data_ = JsonData::FromJson(*asset);
  }
  // This runs even when the asset failed, so a good stored record can still supply the keys.
  LoadConfig();
}

void JsonDataConfig::LoadConfig() {
  std::string stored = Storage::GetString(kOverrideKey);
  // Empty text means there is no override, which is not a fault, so nothing is logged.
  if (stored.empty()) return;
  std::string error;
  std::optional<nlohmann::ordered_json> j = ParseJson(stored, Storage::Key(kOverrideKey), &error);
  if (!j || !j->is_object()) {
    Log::Error(j ? Storage::Key(kOverrideKey) +
                       ": the stored service configuration is not an object; the shipped one stays"
                 : error + "; the shipped service configuration stays");
    return;
  }
  // The record is replaced, not merged: a stored text holding just AttributionSettings leaves
  // every ad unit id empty, whatever the asset had.
  data_ = JsonData::FromJson(*j);
}

// Writes the record as it stands in memory, including values that settings have laid over it. The
// next Load takes this text in place of the asset.
void JsonDataConfig::SaveConfig() const { Storage::SetString(kOverrideKey, data_->ToJson().dump()); }

ConfigManager::ConfigManager() {
  config_.Load();
  // Settings come last because Load replaces the whole record and would discard them.
  ApplySettingOverrides();
}

ConfigManager& ConfigManager::getInstance() {
  std::unique_ptr<ConfigManager>& slot = Slot();
  if (!slot) slot.reset(new ConfigManager());
  return *slot;
}

void ConfigManager::Reset() { Slot().reset(); }

void ConfigManager::ApplySettingOverrides() {
  const Settings& s = Settings::Current();
  auto over = [&](const char* key, std::string& value) {
    std::string v = s.GetString(key);
    if (!v.empty()) value = v;
  };
  // Asking for a section creates it, so after construction both sections exist even if the asset
  // had neither.
  over("attribution_app_token", Attribution().AppID);
  AdMediationSettings& m = AdMediation();
  over("ad_sdk_key", m.SdkKey);
  over("ad_interstitial_unit_id", m.InterstitialAdUnitId);
  over("ad_rewarded_unit_id", m.RewardedAdUnitId);
  over("ad_banner_unit_id", m.BannerAdUnitId);
  over("ad_open_unit_id", m.OpenAdUnitId);
  over("ad_mrec_unit_id", m.MRecAdUnitId);
}

std::string ConfigManager::GetEventToken(TrackingEventType type) {
  const std::string name = TrackingEventTypeName(type);
  // The first match wins even when its token is empty: with entries ("ad", "") and ("ad", "t1")
  // the result is "".
  for (const TrackingEventData& e : Attribution().events)
    if (e.Key == name) return e.Value;
  return "";
}

}  // namespace rr
