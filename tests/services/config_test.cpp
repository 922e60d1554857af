/*
 * Checks where the service keys and event tokens come from and which source wins. The packaged
 * JSON asset is the base, a stored _jsonconfig string replaces it, and single settings override
 * individual keys. Boot's last argument runs before the services read their configuration, which
 * is where a test plants an override or a broken asset. The last test needs no game and checks the
 * record's JSON conversion alone.
 */
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/resources.h"
#include "services/attribution_manager.h"
#include "services/config_manager.h"
#include "services/services_fixture.h"
#include "support/temp_folder.h"

namespace rr {
namespace {

TEST_F(ServicesTest, TheAssetHoldsTheKeysAndATokenForEveryEvent) {
  Boot();
  ConfigManager& c = ConfigManager::getInstance();
  EXPECT_FALSE(c.Attribution().AppID.empty());
  // The static ids must match the loaded configuration, since they are filled from it at start.
  EXPECT_EQ(AttributionManager::APPID, c.Attribution().AppID);
  EXPECT_FALSE(c.AdMediation().SdkKey.empty());
  EXPECT_EQ(AdPlaybackService::RvUnitId, c.AdMediation().RewardedAdUnitId);
  EXPECT_EQ(AdPlaybackService::IvUnitId, c.AdMediation().InterstitialAdUnitId);
  // Walks the whole enum, so an event added without a token in the asset fails here by name.
  for (int i = 0; i < kTrackingEventTypeCount; ++i) {
    auto t = TrackingEventType(i);
    EXPECT_FALSE(c.GetEventToken(t).empty()) << TrackingEventTypeName(t);
  }
  // Keys never reach the log.
  std::string dump = h->Logs().Dump();
  // The checks for empty values above matter here: an empty string is found in any text, so a
  // missing key would look like a leak.
  for (const std::string& secret :
       {c.Attribution().AppID, c.AdMediation().SdkKey, c.GetEventToken(TrackingEventType::open)})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
}

// A valid override replaces the asset as a whole and is not merged with it: the second row has no
// events, so open loses its token and is dropped. Text that does not parse, or parses to something
// other than an object, leaves the asset in force and logs one error.
TEST_F(ServicesTest, AStoredOverrideReplacesTheAssetAndABrokenOneLeavesIt) {
  struct Case {
    const char* stored;
    const char* appId;      // expected
    const char* openToken;  // expected; "" drops the event
    int errors;
  } cases[] = {
      {R"({"AttributionSettings": {"AppID": "stored-app", "events": [{"Key": "open", "Value": "stored-open"}]}})",
       "stored-app", "stored-open", 0},
      {R"({"AttributionSettings": {"AppID": "no-events"}})", "no-events", "", 0},
      {R"({"AttributionSettings": )", "fake-attribution-app-token-0000", "fake-tok-06", 1},
      {R"([1, 2])", "fake-attribution-app-token-0000", "fake-tok-06", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Boot({}, true, 3, [&] { Storage::SetString("_jsonconfig", c.stored); });
    EXPECT_EQ(AttributionManager::APPID, c.appId);
    EXPECT_EQ(h->Logs().Count("_jsonconfig", LogLevel::Error), c.errors) << h->Logs().Dump();
    auto open = Events("open");
    // Tests the first character, so an empty token selects the branch where the event is dropped.
    if (*c.openToken) {
      ASSERT_EQ(open.size(), 1u);
      EXPECT_EQ(open[0].token, c.openToken);
    } else {
      EXPECT_TRUE(open.empty());
      EXPECT_EQ(h->Logs().Count("打点事件没有配置token：open", LogLevel::Error), 1);
    }
    h.reset();
  }
}

TEST_F(ServicesTest, ABrokenAssetStartsTheServicesWithoutKeysAndTheGameGoesOn) {
  test::TempFolder folder("services-assets");
  const std::string& assets = folder.Path();
  ASSERT_TRUE(Files::MakeDirs(assets + "/Data"));
  ASSERT_TRUE(Files::WriteFileAtomic(assets + "/Data/JsonDataConfig.json", "{\"AttributionSettings\": {,}"));
  // Boot has already created h when it runs this function. The folder goes in front of the other
  // roots, so its broken file is found before the good one.
  Boot({}, true, 3, [&] { h->GetEngine().Get<Resources>().AddRootFirst(assets); });
  EXPECT_EQ(h->Logs().Count("Data/JsonDataConfig", LogLevel::Error), 2) << h->Logs().Dump();  // the loader's, then ours
  EXPECT_EQ(AttributionManager::APPID, "");
  EXPECT_EQ(h->Logs().Count("打点事件没有配置token：open", LogLevel::Error), 1);
  // Without tokens even the open event is dropped, so nothing is written.
  EXPECT_TRUE(Outbox().empty());
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "转盘");
  // Eight seconds leave room for the six-second wait for a rewarded video before the play gives up
  // with false.
  ASSERT_TRUE(h->RunUntil([&] { return got.has_value(); }, 8)) << "the play ends even without units";
  EXPECT_FALSE(*got);
}

TEST_F(ServicesTest, SettingsOverrideSingleKeysOfTheAsset) {
  Boot({{"attribution_app_token", "deploy-app"}, {"ad_rewarded_unit_id", "deploy-rv"}});
  EXPECT_EQ(AttributionManager::APPID, "deploy-app");
  EXPECT_EQ(AdPlaybackService::RvUnitId, "deploy-rv");
  // No setting names the interstitial unit, so it keeps the asset's value.
  EXPECT_EQ(AdPlaybackService::IvUnitId, "fake-iv-unit-0001");
  EXPECT_FALSE(h->Logs().Has("deploy-app"));
}

TEST(JsonDataConfigRecord, WritesAndReadsBackItsSections) {
  JsonData d;
  d.Attribution().AppID = "a";
  d.Attribution().events = {{"open", "t1"}, {"ad", "t2"}};
  d.AdMediation().SdkKey = "k";
  auto back = JsonData::FromJson(d.ToJson());
  EXPECT_EQ(back->Attribution().AppID, "a");
  ASSERT_EQ(back->Attribution().events.size(), 2u);
  EXPECT_EQ(back->Attribution().events[1].Value, "t2");
  EXPECT_EQ(back->AdMediation().SdkKey, "k");
  // Wrong types do not throw. The number 5 leaves AppID empty, the bare 1 in the list is skipped,
  // and the entry without a Value is kept with an empty one.
  auto mistyped = JsonData::FromJson(
      nlohmann::ordered_json::parse(R"({"AttributionSettings": {"AppID": 5, "events": [1, {"Key": "open"}]}})"));
  EXPECT_EQ(mistyped->Attribution().AppID, "");
  ASSERT_EQ(mistyped->Attribution().events.size(), 1u);
  EXPECT_EQ(mistyped->Attribution().events[0].Value, "");
}

}  // namespace
}  // namespace rr
