/*
 * Follows a setting from the built-in defaults through the asset file, the user's file and the
 * command line, where the later source wins. Most tests build these sources in a temporary folder,
 * apply them to a fresh Settings and compare the getters, while a LogCapture counts what was
 * reported. Bad input must leave the earlier value in place and say so once. The last tests cover
 * secrets, which must take effect but never show up in the log.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace rr {
namespace {

using test::TempFolder;

TEST(Settings, BuiltInDefaultsNameTheBuild) {
  Settings s;
  s.SetFolders("/opt/rr/assets", "/home/p/.local/share/RunwayRivals");
  EXPECT_EQ(s.ProductName(), "RunwayRivals");
  // Pictures the build draws for the resource server sit among its generated assets.
  EXPECT_EQ(s.ResourceServerBase(), "file://" RR_GEN_DIR "/remote/");
  EXPECT_EQ(s.PhotoFolder(), "/home/p/.local/share/RunwayRivals/DCIM/Game");
  EXPECT_EQ(s.LanguageOverride(), "");
  EXPECT_DOUBLE_EQ(s.AdFillRate(), 0.9);
  EXPECT_DOUBLE_EQ(s.AdLoadLatencySeconds(), 1.5);
  // The service keys live in the configuration asset; these settings only override it.
  EXPECT_TRUE(s.AttributionAppToken().empty());
  EXPECT_TRUE(s.AdRewardedUnitId().empty());
  EXPECT_EQ(s.AppVersion(), "1.0.0");

  // The folder has a space and a percent sign, which are not allowed bare in a URL: ${assets_url}
  // must turn them into %20 and %25. The third slash after file: is the path's own.
  s.SetFolders("/opt/Runway Rivals/as%sets", "/d");
  ASSERT_TRUE(s.Set("resource_server_base", "${assets_url}/remote/"));
  EXPECT_EQ(s.ResourceServerBase(), "file:///opt/Runway%20Rivals/as%25sets/remote/");
}

// Compares the shipped settings.json with the built-in table by key, order and type, and looks up
// each key in the manual. The values themselves are not compared, so a default may differ between
// the two.
TEST(Settings, BuildFileDocumentsEveryBuiltInKeyInOrder) {
  std::string error;
  auto text = Files::ReadFile(std::string(RR_SOURCE_ASSETS_DIR) + "/settings.json", &error);
  ASSERT_TRUE(text) << error;
  auto file = ParseJson(*text, "assets/settings.json", &error);
  ASSERT_TRUE(file) << error;
  auto docs = Files::ReadFile(std::string(RR_SOURCE_ASSETS_DIR) + "/../docs/settings.md");
  ASSERT_TRUE(docs);

  const auto& builtIn = Settings::BuiltInDefaults();
  // Must stop the test on a mismatch: the loop below advances f in step with the built-in keys and
  // never checks for its end.
  ASSERT_EQ(file->size(), builtIn.size());
  auto f = file->items().begin();
  for (const auto& [key, value] : builtIn.items()) {
    EXPECT_EQ(f.key(), key);
    // nlohmann names integers and floats alike "number", so 1 in the file matches 1.0 in the
    // table.
    EXPECT_EQ(f.value().type_name(), value.type_name()) << key;
    // The backticks make it match the key as a whole, not as part of a longer one.
    EXPECT_NE(docs->find("`" + key + "`"), std::string::npos) << key << " is not documented";
    ++f;
  }
}

TEST(Settings, LaterLayersOverrideEarlierOnes) {
  TempFolder tmp;
  ASSERT_TRUE(Files::MakeDirs(tmp / "assets"));
  ASSERT_TRUE(Files::MakeDirs(tmp / "data"));
  // Each key stops at a different layer: product_name is set only here, package_id and
  // ad_fill_rate are replaced by the user's file, and terms_url is replaced again on the command
  // line.
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "assets/settings.json",
                                     R"({"product_name": "BuildName", "package_id": "build.pkg", "ad_fill_rate": 0.5,
                                         "terms_url": "https://build/terms"})"));
  ASSERT_TRUE(Files::WriteFileAtomic(
      tmp / "data/settings.json", R"({"package_id": "user.pkg", "ad_fill_rate": 1, "terms_url": "https://user/t"})"));
  Settings s;
  LogCapture log;
  auto rest =
      s.Load(tmp / "assets", tmp / "data",
             {"--headless", "--set", "terms_url=https://cli/t?a=b", "--set=language_override=ja", "--frames", "10"});
  // Both spellings of --set are taken out together with their values; the other arguments come
  // back in their old order for the caller to handle.
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "10"}));
  EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
  EXPECT_EQ(s.ProductName(), "BuildName");
  EXPECT_EQ(s.PackageId(), "user.pkg");
  EXPECT_DOUBLE_EQ(s.AdFillRate(), 1.0);
  // Only the first = separates key from value, so the one inside the address is kept.
  EXPECT_EQ(s.TermsUrl(), "https://cli/t?a=b");
  EXPECT_EQ(s.LanguageOverride(), "ja");
  // No layer sets this key, so the built-in value shows through.
  EXPECT_EQ(s.ResourceServerBase(), "file://" RR_GEN_DIR "/remote/");
}

TEST(Settings, MalformedFileIsOneErrorWithPositionAndChangesNothing) {
  TempFolder tmp;
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "settings.json", "{\n  \"package_id\": \"x\",\n  \"ad_fill_rate\": ,\n}"));
  Settings s;
  LogCapture log;
  EXPECT_FALSE(s.ApplyFile(tmp / "settings.json", false));
  ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find(tmp / "settings.json"), std::string::npos) << log.Dump();
  // The comma stands where a value should be: two spaces, the quoted 12-letter key up to column
  // 16, the colon in 17, a space, then the comma in 19.
  EXPECT_NE(log.Lines()[0].text.find("line 3, column 19"), std::string::npos) << log.Dump();
  // package_id was read correctly before the fault, yet it isn't applied: a file that fails to
  // parse changes nothing.
  EXPECT_EQ(s.PackageId(), Settings().PackageId());

  log.Clear();
  // Valid JSON, but a list has no keys to apply, so it is refused as a whole.
  EXPECT_FALSE(s.ApplyJson("[1, 2]", "list.json"));
  EXPECT_EQ(log.Count("list.json must hold one JSON object", LogLevel::Error), 1) << log.Dump();
}

TEST(Settings, MissingFilesAreQuietUnlessRequired) {
  TempFolder tmp;
  Settings s;
  LogCapture log;
  // The second argument says whether the file is required. Both calls return false; only the
  // required one logs an error.
  EXPECT_FALSE(s.ApplyFile(tmp / "none.json", false));
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_FALSE(s.ApplyFile(tmp / "none.json", true));
  EXPECT_EQ(log.Count("is missing; using the built-in defaults", LogLevel::Error), 1);
  EXPECT_EQ(s.ProductName(), "RunwayRivals");
}

TEST(Settings, BadOverridesWarnAndKeepThePreviousValue) {
  struct Case {
    std::vector<std::string> args;
    const char* warning;
  };
  // Number parsing is strict: nan and an empty value are refused like a word. In the "--set=" case
  // the x after it is not picked up as the assignment, and a final --set has no argument left to
  // take.
  const Case cases[] = {
      {{"--set", "colour_theme=pink"}, "unknown key \"colour_theme\" ignored"},
      {{"--set", "ad_fill_rate=lots"}, "\"ad_fill_rate\" must be a number"},
      {{"--set", "ad_fill_rate=1.5"}, "\"ad_fill_rate\" must lie in [0"},
      {{"--set", "ad_load_latency_seconds=-1"}, "\"ad_load_latency_seconds\" must lie in [0"},
      {{"--set", "ad_fill_rate=nan"}, "\"ad_fill_rate\" must be a number"},
      {{"--set", "ad_fill_rate="}, "\"ad_fill_rate\" must be a number"},
      {{"--set", "novalue"}, "--set needs key=value"},
      {{"--set=", "x"}, "--set needs key=value"},
      {{"--set"}, "--set needs key=value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    Settings s;
    LogCapture log;
    s.ApplyCommandLine(c.args);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count(c.warning), 1) << log.Dump();
    // Comparing the whole description with that of a fresh object also catches a change to some
    // other key.
    EXPECT_EQ(s.Describe(), Settings().Describe());
  }

  Settings s;
  LogCapture log;
  // Returns true although three of the four members are refused: each member is judged by itself,
  // and the good package_id still takes effect.
  EXPECT_TRUE(
      s.ApplyJson(R"({"product_name": 5, "ad_fill_rate": "high", "extra": true, "package_id": "ok"})", "u.json"));
  EXPECT_EQ(log.Count("u.json: \"product_name\" must be text", LogLevel::Warning), 1) << log.Dump();
  EXPECT_EQ(log.Count("u.json: \"ad_fill_rate\" must be number", LogLevel::Warning), 1) << log.Dump();
  EXPECT_EQ(log.Count("u.json: unknown key \"extra\"", LogLevel::Warning), 1) << log.Dump();
  EXPECT_EQ(s.ProductName(), "RunwayRivals");
  EXPECT_EQ(s.PackageId(), "ok");
}

TEST(Settings, SecretKeysAreRecognisedByName) {
  for (const char* key : {"ad_sdk_key", "attribution_app_token", "server_secret", "db_password"})
    EXPECT_TRUE(Settings::IsSecretKey(key)) << key;
  // Keyboard and token_count contain the telling words but don't end in them, so a search anywhere
  // in the name would hide too much.
  for (const char* key : {"ad_rewarded_unit_id", "package_id", "keyboard", "token_count"})
    EXPECT_FALSE(Settings::IsSecretKey(key)) << key;
}

// Secrets arrive through every layer, including broken and mistyped ones; whatever is logged
// on the way, and the logged description afterwards, never holds them.
TEST(Settings, LogNeverShowsASecretValue) {
  TempFolder tmp;
  // Each secret has its own text, so a leak shows which source it came through.
  const std::string fileToken = "tok-FILE-7f3a9c";
  const std::string cliKey = "key-CLI-51d0e2";
  const std::string brokenKey = "key-BROKEN-aa01";
  const std::string typoSecret = "typo-SECRET-9d2";
  ASSERT_TRUE(Files::MakeDirs(tmp / "assets"));
  ASSERT_TRUE(Files::MakeDirs(tmp / "data"));
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "assets/settings.json",
                                     R"({"attribution_app_token": ")" + fileToken + R"(", "ad_sdk_key": 12345})"));
  // The newline cuts the string off inside the secret, so the parse error arises right at the text
  // it must not repeat.
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "data/settings.json", R"({"ad_sdk_key": ")" + brokenKey + "\n"));

  LogCapture log;
  Settings s;
  s.Load(tmp / "assets", tmp / "data",
         {"--set", "ad_sdk_key=" + cliKey, "--set", "ad_sdk_kee=" + typoSecret, "--set", "ad_fill_rate=" + typoSecret});
  // Sends the description through the log too, so that one dump covers both the warnings and the
  // listing.
  Log::Info("settings in use:\n" + s.Describe());

  // The secrets must really have arrived; otherwise their absence from the log would prove
  // nothing.
  ASSERT_EQ(s.AttributionAppToken(), fileToken);
  ASSERT_EQ(s.AdSdkKey(), cliKey);
  std::string dump = log.Dump();
  EXPECT_NE(dump.find("attribution_app_token = ********"), std::string::npos) << dump;
  // An ordinary value is still printed in full, so the masking doesn't hide everything.
  EXPECT_NE(dump.find("package_id = \"com.runwayrivals.fashionbattle\""), std::string::npos) << dump;
  for (const std::string& secret : {fileToken, cliKey, brokenKey, typoSecret})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret << " leaked:\n" << dump;
}

}  // namespace
}  // namespace rr
