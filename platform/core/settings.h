#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {

// The settings of the build: product name, server and web addresses, package id, SDK keys,
// (the keys, their types and defaults are the program's, see AppIdentity)
// photo folder, language override, ad stand-in behaviour. Three layers, each overriding the
// one before: the build's file (assets/settings.json), the player's file in the data folder
// (settings.json), then "--set key=value" on the command line. Every key and its type come
// from the built-in defaults; anything else is warned about and ignored. Values are never
// written to the log by this class except through Describe(), which masks secrets.
//
// String values may name folders: "${assets}" (the assets folder), "${assets_url}" (the same
// as a file:// address), "${generated_url}" (the build's generated assets as a file:// address)
// and "${data}" (the data folder) are replaced when a value is read.
class Settings {
 public:
  static constexpr std::string_view kBuildFileName = "settings.json";
  static constexpr std::string_view kUserFileName = "settings.json";

  Settings();  // the built-in defaults
  static Settings& Current();

  // The whole start-up sequence: assets/settings.json (must exist), then the data folder's
  // settings.json (optional), then the --set pieces of `args`. Returns the pieces of `args`
  // that are not --set, in order, for the rest of the command line.
  std::vector<std::string> Load(const std::string& assetsFolder, const std::string& dataFolder,
                                const std::vector<std::string>& args);

  // Applies one settings file. A missing file is fine unless `mustExist`; a malformed one is
  // one error line naming the file and the position, and changes nothing. False on either.
  bool ApplyFile(const std::string& path, bool mustExist);
  bool ApplyJson(std::string_view text, std::string_view sourceName);
  // "--set key=value" and "--set=key=value" pieces are applied and removed; the rest is returned.
  std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args);
  // One override from text, converted to the key's type. False, with one warning, when the key
  // is unknown or the text does not fit its type.
  bool Set(std::string_view key, std::string_view text, std::string_view source = "--set");

  void SetFolders(std::string assetsFolder, std::string dataFolder);

  bool Has(std::string_view key) const;
  // Placeholders expanded. An unknown key, or one of another type, reads as "" / 0 / false.
  std::string GetString(std::string_view key) const;
  double GetNumber(std::string_view key) const;
  bool GetBool(std::string_view key) const;

  std::string ProductName() const { return GetString("product_name"); }
  std::string AppVersion() const { return GetString("app_version"); }
  std::string ResourceServerBase() const { return GetString("resource_server_base"); }
  std::string StoreListingUrl() const { return GetString("store_listing_url"); }
  std::string PrivacyPolicyUrl() const { return GetString("privacy_policy_url"); }
  std::string TermsUrl() const { return GetString("terms_url"); }
  std::string PackageId() const { return GetString("package_id"); }
  std::string AttributionAppToken() const { return GetString("attribution_app_token"); }
  std::string AdSdkKey() const { return GetString("ad_sdk_key"); }
  std::string AdInterstitialUnitId() const { return GetString("ad_interstitial_unit_id"); }
  std::string AdRewardedUnitId() const { return GetString("ad_rewarded_unit_id"); }
  std::string AdBannerUnitId() const { return GetString("ad_banner_unit_id"); }
  std::string AdOpenUnitId() const { return GetString("ad_open_unit_id"); }
  std::string AdMRecUnitId() const { return GetString("ad_mrec_unit_id"); }
  std::string PhotoFolder() const { return GetString("photo_folder"); }
  std::string LanguageOverride() const { return GetString("language_override"); }
  double AdLoadLatencySeconds() const { return GetNumber("ad_load_latency_seconds"); }
  double AdFillRate() const { return GetNumber("ad_fill_rate"); }
  int PictureMaxSize() const { return int(GetNumber("picture_max_size")); }

  // One "key = value" line per setting, in declaration order, secrets shown as "********".
  std::string Describe() const;
  // Names ending in _key, _token, _secret or _password hold secrets.
  static bool IsSecretKey(std::string_view key);

  // The program's defaults (AppIdentity::defaultSettings) as a document, in declaration order.
  static nlohmann::ordered_json BuiltInDefaults();

 private:
  bool Accept(const std::string& key, const nlohmann::ordered_json& value, std::string_view source);
  std::string Expand(const std::string& value) const;

  nlohmann::ordered_json values_;
  std::string assetsFolder_;
  std::string dataFolder_;
};

}  // namespace rr
