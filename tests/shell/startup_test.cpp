/*
 * Checks how the game starts: which language is picked, how loading runs and hands over, what
 * survives a restart and what must not. The first two tests feed tags straight to GameHub and
 * AndroidBridge; the others boot the game in a GameHarness, step its frames and read Global,
 * Storage and the logs. Locale variables, tag overrides and settings have to be in place before
 * the harness boots. Much of the state read here is static, so the lifetime of a harness marks one
 * run.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "support/game_harness.h"
#include "battle/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "data/item_id.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "platform/devices/android_bridge.h"
#include "services/ad_playback_service.h"
#include "services/attribution_manager.h"
#include "shell/audio_view.h"
#include "shell/event_hub.h"
#include "shell/game_hub.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/menu_view.h"
#include "shell/reward_item_view.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/temp_folder.h"

using namespace rr;

// Chinese is told apart by script: "zh-Hans-CN" gives 0 and "zh-Hant-TW" gives 1, while "zh-CN"
// names no script and gets 2, the same value as "en", an unknown tag and an empty one.
TEST(Locale, TagsChooseTheLanguageAsTheDeviceWould) {
  GameHub hub;
  struct Case {
    const char* tag;
    int lang;
  } cases[] = {{"zh-Hant-TW", 1}, {"zh-Hans-CN", 0}, {"zh-CN", 2},  {"fil-PH", 16}, {"es-ES", 10},
               {"en", 2},         {"ja-JP", 3},      {"ta-IN", 15}, {"xx-YY", 2},   {"", 2}};
  for (auto& c : cases) EXPECT_EQ(hub.LanguageOf(c.tag), c.lang) << c.tag;
  // Cutting removes the last part of "zh-Hans-CN" and leaves a tag with a single part as it is.
  EXPECT_EQ(GameHub::CutLocaleTag("zh-Hans-CN"), "zh-Hans");
  EXPECT_EQ(GameHub::CutLocaleTag("en"), "en");
}

// The bridge drops the encoding and "@euro", turns "_" into "-", and adds a script where one is
// implied: zh_CN gains Hans, zh_TW and zh_HK gain Hant, and "@latin" becomes Latn. "C" yields an
// empty tag, which LanguageOf maps to 2.
TEST(Locale, DesktopLocaleVariablesMapThroughTheBridge) {
  struct Case {
    const char* posix;
    const char* tag;
    int lang;
  } cases[] = {{"zh_CN.UTF-8", "zh-Hans-CN", 0},
               {"zh_TW.UTF-8", "zh-Hant-TW", 1},
               {"fil_PH", "fil-PH", 16},
               {"de_DE@euro", "de-DE", 8},
               {"C", "", 2},
               {"pt_BR.utf8", "pt-BR", 7},
               {"zh_HK.UTF-8", "zh-Hant-HK", 1},
               {"sr_RS@latin", "sr-Latn-RS", 2},
               {"ru_RU", "ru-RU", 6}};
  GameHub hub;
  for (auto& c : cases) {
    std::string tag = AndroidBridge::TagFromPosixLocale(c.posix);
    EXPECT_EQ(tag, c.tag) << c.posix;
    EXPECT_EQ(hub.LanguageOf(tag), c.lang) << c.posix;
  }
}

namespace {
// isCreated is asked first because GetView logs an error for a view that is not created yet, and
// RunUntil polls this helper. Null means there is no manager or no loading view so far.
LoadingView* Loading() {
  ViewManager* vm = ViewManager::Instance();
  return vm ? dynamic_cast<LoadingView*>(vm->isCreated("LoadingView") ? vm->GetView("LoadingView") : nullptr) : nullptr;
}
}  // namespace

namespace {

// The desktop's locale variables for one start (restored afterwards); nullopt unsets all three.
class LocaleVariables {
 public:
  // The old values are saved before anything is unset. An empty string sets LC_ALL to empty, which
  // is a different case from nullopt, where all three variables stay unset.
  explicit LocaleVariables(std::optional<std::string> lcAll) {
    for (const char* var : kVars) {
      const char* v = getenv(var);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
    if (lcAll) setenv("LC_ALL", lcAll->c_str(), 1);
  }
  // A variable that did not exist before is unset again instead of being left behind as an empty
  // one. saved_ holds one entry per name in kVars, in the same order.
  ~LocaleVariables() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
  }

 private:
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

}  // namespace

// The whole start for each way a language reaches the game: the desktop's locale variables,
// a phone's full tag (through the bridge's stand-in), or the language setting (--lang). The
// reward pop-up's title then shows in the chosen language.
TEST(Startup, TheChosenLanguageReachesTheScreen) {
  // The setting beats the locale: de_DE with "zh-Hans" gives 0. A rejected setting does not fall
  // back to the locale: ru_RU with "fr-FR" gives 2, not the 6 that ru_RU maps to. A phone's tag is
  // taken as it stands, so "zh-CN" gives 2, whereas the desktop's zh_CN gains a script and gives
  // 0.
  struct Case {
    const char* posix;     // LC_ALL, or null for none set
    const char* phoneTag;  // the bridge's stand-in, or null
    const char* setting;   // language_override, or null
    int lang;
    const char* title;
    bool settingRejected;
  } cases[] = {
      {"zh_CN.UTF-8", nullptr, nullptr, 0, "领取", false},
      {"zh_TW.UTF-8", nullptr, nullptr, 1, "領取", false},
      {"zh_HK.UTF-8", nullptr, nullptr, 1, "領取", false},
      {"pt_BR.UTF-8", nullptr, nullptr, 7, "Resgatar", false},
      {"sr_RS@latin", nullptr, nullptr, 2, "Claim", false},
      {"C", nullptr, nullptr, 2, "Claim", false},
      {"", nullptr, nullptr, 2, "Claim", false},
      {nullptr, nullptr, nullptr, 2, "Claim", false},
      {nullptr, "zh-Hans-CN", nullptr, 0, "领取", false},
      {nullptr, "zh-CN", nullptr, 2, "Claim", false},
      {nullptr, "ta-IN", nullptr, 15, "பெறுக", false},
      {"de_DE.UTF-8", nullptr, "zh-Hans", 0, "领取", false},
      {nullptr, nullptr, "zh-Hant", 1, "領取", false},
      {nullptr, nullptr, "fil", 16, "Kunin", false},
      {nullptr, nullptr, "ja", 3, "受け取る", false},
      {"ru_RU.UTF-8", nullptr, "fr-FR", 2, "Claim", true},
      {nullptr, nullptr, "zh", 2, "Claim", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.posix ? c.posix : "(unset)") +
                 " phone=" + (c.phoneTag ? c.phoneTag : "-") + " setting=" + (c.setting ? c.setting : "-"));
    // Declared before the harness, so it is destroyed after it: the variables hold for the whole
    // run and are restored before the next case.
    LocaleVariables env(c.posix ? std::optional<std::string>(c.posix) : std::nullopt);
    if (c.phoneTag) AndroidBridge::SetLocaleOverride(std::string(c.phoneTag));
    GameHarness::Options o;
    o.bootGame = true;
    if (c.setting) o.settings = {{"language_override", c.setting}};
    GameHarness h(o);
    h.RunFrames(1);
    EXPECT_EQ(Global::langID, c.lang);
    // A rejected setting logs exactly one error. With a setting given, even a rejected one, the
    // line that reports the device's language is absent.
    EXPECT_EQ(h.Logs().Count("language_override: \"", LogLevel::Error), c.settingRejected ? 1 : 0);
    EXPECT_EQ(h.Logs().Count("安卓的当前语言："), c.setting ? 0 : 1);
    ASSERT_TRUE(h.RunUntil([] { return Loading() && Loading()->GetStatu() == ViewStatu::关闭; }, 5.0));
    auto d = std::make_shared<RewardItemViewData>();
    d->ID = int(ItemID::Diamond);
    d->Count = 5;
    Global::VM->PushView<RewardItemView>(d);
    h.RunFrames(2);
    EXPECT_EQ(h.TextOf("RewardItemView:BG/panel/title/text"), c.title);
  }
}

TEST(Startup, FreshInstallLoadsEveryTableShowsTheBarAndHandsOverOnce) {
  AndroidBridge::SetLocaleOverride("fr-FR");
  GameHarness::Options o;
  o.bootGame = true;
  GameHarness h(o);
  h.RunFrames(1);
  EXPECT_EQ(Global::langID, 9);
  // The log shows the tag after its region was cut: "fr-FR" became "fr".
  EXPECT_TRUE(h.Logs().Has("安卓的当前语言：fr"));
  // Each view of the start is opened, or (until it is built) logged as unregistered.
  auto openedOrUnregistered = [&](const std::string& name) {
    ViewManager* vm = ViewManager::Instance();
    bool open = vm && vm->IsViewOpened(name);
    int logged = h.Logs().Count(name + "界面没有注册", LogLevel::Error);
    // Just two outcomes pass. A view that is registered but did not open fails, and so does one
    // that opened after logging the error.
    return (open && logged == 0) || (!open && logged == 1 && !(vm && vm->IsRegister(name)));
  };
  EXPECT_TRUE(openedOrUnregistered("AudioView"));
  EXPECT_TRUE(openedOrUnregistered("SDKView"));
  LoadingView* lv = Loading();
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->spineRole->CurrentState(), "chuchang");
  h.RunFor(1.0);
  // All 20 tables are in after one second, yet the bar stands near half: it runs on its own
  // two-second clock, and loaded tables alone do not bring the hand-over forward.
  EXPECT_EQ(lv->_loadCount, 20);
  EXPECT_EQ(Global::config_datas.size(), 20u);
  EXPECT_FALSE(lv->HandedOver());
  EXPECT_EQ(lv->spineRole->CurrentState(), "daiji");
  std::string mid = lv->loadingdescript->text;
  EXPECT_EQ(mid.rfind("Loading...", 0), 0u);
  // "Loading..." is ten characters, so the number starts at index 10, and stoi stops at the
  // percent sign. One second out of two gives about 50.
  int pct = std::stoi(mid.substr(10));
  EXPECT_GE(pct, 48);
  EXPECT_LE(pct, 52);
  EXPECT_EQ(Storage::Enter_Count(), 0);
  // The bar fills at 2 s, the reset runs then, the hand-over 0.2 s later.
  ASSERT_TRUE(h.RunUntil([&] { return lv->HandedOver(); }, 2.0));
  EXPECT_NEAR(h.GetEngine().GetTime().unscaledTime, 2.0 + 1.0 / 60, 0.05);
  EXPECT_EQ(lv->loadingdescript->text, "Loading...100%");
  EXPECT_EQ(Storage::Enter_Count(), 1);
  double handedAt = h.GetEngine().GetTime().unscaledTime;
  // The hand-over waits in real time: a stopped game clock does not hold it.
  h.GetEngine().GetTime().timeScale = 0;
  ASSERT_TRUE(h.RunUntil([&] { return lv->GetStatu() == ViewStatu::关闭; }, 1.0));
  h.GetEngine().GetTime().timeScale = 1;
  // Measured in unscaled time, since timeScale was 0 during the wait. The tolerance of 1.5 / 60
  // allows one and a half frames, 0.025 s.
  EXPECT_NEAR(h.GetEngine().GetTime().unscaledTime - handedAt, 0.2, 1.5 / 60);
  for (const char* name : {"ClickEffView", "MenuView", "EffectView"}) EXPECT_TRUE(openedOrUnregistered(name)) << name;
  h.RunFor(3);
  EXPECT_EQ(Storage::Enter_Count(), 1);  // once per start
}

TEST(Startup, EnterCountGrowsByOneAcrossRestartsAndAHandOverWaitsForLateTables) {
  test::TempFolder folder("restart");
  const std::string& dir = folder.Path();
  for (int start = 1; start <= 2; ++start) {
    GameHarness::Options o;
    o.bootGame = true;
    // Both starts share this folder, and the first harness is destroyed at the end of its pass, so
    // the second start finds what the first one stored and counts on from it.
    o.dataDir = dir;
    GameHarness h(o);
    h.RunFrames(1);
    LoadingView* lv = Loading();
    ASSERT_NE(lv, nullptr);
    if (start == 2) {
      // The last table arrives after the bar is full: the hand-over follows it 0.2 s later.
      lv->m_LoadConfCount = 21;
      // The start loads 20 tables, so a target of 21 leaves one outstanding. The bar is full at 2
      // s, but at 2.5 s there is still no hand-over; the single OnLoadPercent call supplies the
      // missing load and triggers it at once.
      h.RunFor(2.5);
      EXPECT_FALSE(lv->HandedOver());
      lv->OnLoadPercent();
      EXPECT_TRUE(lv->HandedOver());
    }
    ASSERT_TRUE(h.RunUntil([&] { return lv->GetStatu() == ViewStatu::关闭; }, 3.0));
    EXPECT_EQ(Storage::Enter_Count(), start);
  }
}

TEST(Startup, TheMapsSelectedLevelStartsAtTheStoredLevel) {
  struct Case {
    int stored;  // 0: never written
    int selected;
  } cases[] = {{0, 1}, {4, 4}, {12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    // Built without bootGame, so the stored level can be written before BootGame reads it.
    GameHarness h;
    if (c.stored) Storage::SetCurrentPlayGameLevel(c.stored);
    GameDataTool::SetSelect_stage(99);  // left over from an earlier run in this process
    h.BootGame();
    // With nothing stored the start selects level 1; in each case the leftover 99 is overwritten.
    EXPECT_EQ(GameDataTool::Select_stage(), c.selected);
    // Selecting and storing are separate. For a stored level of 4, the selection becomes 2 and the
    // stored level 5; ResetSelectStage then takes 5 from storage.
    GameDataTool::SetSelect_stage(2);
    Storage::SetCurrentPlayGameLevel(c.selected + 1);
    GameDataTool::ResetSelectStage();
    EXPECT_EQ(GameDataTool::Select_stage(), c.selected + 1);
  }
}

// State is checked at two points: in the gap after the first harness is gone, and again once a
// second one is built but not yet booted.
TEST(Startup, ASecondStartInTheSameProcessSharesNothingWithTheFirst) {
  std::shared_ptr<CustomThemeData> keptTheme;
  // IDs are kept instead of pointers, because the first hub is destroyed and a new object could
  // get the same address.
  ObjectID firstHub, firstLanguage;
  int firstList = 0;
  {
    // The enclosing block bounds the first run: the harness is destroyed at its closing brace,
    // before the checks that follow.
    GameHarness::Options o;
    o.bootGame = true;
    GameHarness h(o);
    ASSERT_TRUE(h.RunUntil([] { return Loading() && Loading()->GetStatu() == ViewStatu::关闭; }, 5.0));
    ASSERT_EQ(Global::config_datas.size(), 20u);
    ASSERT_TRUE(Global::HUB && Global::VM && Global::A);
    firstHub = Global::HUB->GetID();
    firstLanguage = Global::GetData<LanguageConfig>()->GetID();
    Random::ScriptInts({0});
    Global::CTD = CustomThemeData::Build(GameDataTool::GetLevelData(1), 1);
    ASSERT_TRUE(Global::CTD && Global::CTD->levelData && Global::CTD->themeData);
    // The caches must be filled at this point; otherwise finding them empty later would prove
    // nothing.
    ASSERT_FALSE(Global::CTD->GetCache(GoodsType::Top).empty());
    ASSERT_FALSE(Global::CTD->shoplistCache.empty());
    firstList = Global::CTD->shoplistCache.front()->ID;
    ASSERT_TRUE(MenuView::StoreOpener && MenuView::StoreScroller);
    ASSERT_FALSE(TextBoxes::ShownSoFar().empty());
    ASSERT_NE(AttributionManager::APPID, "");
    ASSERT_NE(AdPlaybackService::RvUnitId, "");
    // This second owner keeps the theme alive after Global::CTD is dropped, so its links into the
    // tables can be read afterwards and must be empty by then.
    keptTheme = Global::CTD;
    // The guide mark, the listener and the selected level are checked once the second harness
    // exists, not in the gap between the runs.
    Global::GuideList["MapView"][1].IsGone = true;
    EventHub::FreshCash.Set([](int) {});
    GameDataTool::SetSelect_stage(7);
  }
  // Between the two there is no run: nothing of the first is left to read.
  EXPECT_EQ(Global::GetData<LanguageConfig>(), nullptr);
  EXPECT_FALSE(Global::CTD);
  EXPECT_FALSE(Global::HUB);
  EXPECT_EQ(Global::VM, nullptr);
  EXPECT_FALSE(keptTheme->levelData) << "a theme kept past its run reads no freed rows";
  EXPECT_FALSE(keptTheme->themeData);
  EXPECT_TRUE(keptTheme->GetTypeList().empty());
  EXPECT_TRUE(keptTheme->GetCache(GoodsType::Top).empty()) << "its shop lists went with their table";
  EXPECT_EQ(keptTheme->GetData(firstList), nullptr);
  EXPECT_FALSE(MenuView::StoreOpener || MenuView::StoreScroller) << "the store's hooks went with their screen";
  EXPECT_TRUE(TextBoxes::ShownSoFar().empty());
  EXPECT_EQ(AttributionManager::APPID, "");
  EXPECT_EQ(AdPlaybackService::SdkKey, "");
  EXPECT_EQ(AdPlaybackService::RvUnitId, "");

  GameHarness h;
  EXPECT_TRUE(Global::config_datas.empty());
  EXPECT_FALSE(Global::CTD);
  EXPECT_FALSE(Global::HUB);
  EXPECT_EQ(Global::VM, nullptr);
  EXPECT_EQ(Global::A, nullptr);
  EXPECT_TRUE(Global::GuideList.empty());
  EXPECT_EQ(EventHub::FreshCash.Count(), 0u);
  EXPECT_EQ(GameDataTool::Select_stage(), 1);
  h.BootGame();
  ASSERT_TRUE(h.RunUntil([] { return Loading() && Loading()->GetStatu() == ViewStatu::关闭; }, 5.0));
  EXPECT_EQ(Global::config_datas.size(), 20u);
  ASSERT_TRUE(Global::HUB);
  EXPECT_FALSE(Global::HUB->GetID() == firstHub);
  EXPECT_FALSE(Global::GetData<LanguageConfig>()->GetID() == firstLanguage);
  EXPECT_FALSE(Global::CTD);
  // The rebuilt list may hold the same step again; what must not carry over is its IsGone mark.
  EXPECT_TRUE(Global::GuideList["MapView"].empty() || !Global::GuideList["MapView"][1].IsGone);
}
