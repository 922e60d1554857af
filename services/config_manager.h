#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/tracking_event_type.h"

namespace rr {

struct TrackingEventData {
  std::string Key;    // an event name of TrackingEventType
  std::string Value;  // that event's token
};

struct AttributionSettings {
  bool Vaild = false;
  std::string AppID;  // the attribution service's app token
  std::vector<TrackingEventData> events;
};

struct AdMediationSettings {
  bool Vaild = false;
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string OpenAdUnitId;
  std::string MRecAdUnitId;
};

// The services' configuration record. Sections are made empty the first time they are asked for.
class JsonData {
 public:
  AttributionSettings& Attribution();
  AdMediationSettings& AdMediation();

  // {"AttributionSettings": {...}, "AdMediationSettings": {...}}; a missing or mistyped field
  // reads as empty, so a half-written record still gives what it has.
  static std::unique_ptr<JsonData> FromJson(const nlohmann::ordered_json& j);
  nlohmann::ordered_json ToJson() const;

 private:
  std::unique_ptr<AttributionSettings> attribution_;
  std::unique_ptr<AdMediationSettings> adMediation_;
};

// The configuration asset "Data/JsonDataConfig" with the stored override (the preference string
// under the product name + "_jsonconfig"), which replaces the asset's record when it is set.
class JsonDataConfig {
 public:
  static constexpr const char* kAssetPath = "Data/JsonDataConfig";
  static constexpr const char* kOverrideKey = "_jsonconfig";

  JsonData& Data();
  // Reads the asset, then the stored override. Faults are one error line each; what could not
  // be read stays empty (asset) or leaves the asset's record in place (override).
  void Load();
  void LoadConfig();
  void SaveConfig() const;

 private:
  std::unique_ptr<JsonData> data_ = std::make_unique<JsonData>();
};

// The services' configuration holder, made on first use. Settings of the same meaning
// (attribution_app_token, ad_sdk_key, ad_*_unit_id), when not empty, override the values of
// the asset so a deployment can change them without editing it.
class ConfigManager {
 public:
  static ConfigManager& getInstance();
  // Forgets the instance (the next run in the same process reads the configuration again).
  static void Reset();

  AttributionSettings& Attribution() { return config_.Data().Attribution(); }
  AdMediationSettings& AdMediation() { return config_.Data().AdMediation(); }
  JsonDataConfig& Config() { return config_; }
  // The token of the first entry whose key is the member's name; "" when there is none.
  std::string GetEventToken(TrackingEventType type);

 private:
  ConfigManager();
  void ApplySettingOverrides();
  JsonDataConfig config_;
};

}  // namespace rr
