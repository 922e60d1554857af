#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_harness.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/devices/android_bridge.h"
#include "shell/game_hub.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"

using namespace rr;

TEST(Locale, TagsChooseTheLanguageAsTheDeviceWould) {
  GameHub hub;
  struct Case {
    const char* tag;
    int lang;
  } cases[] = {{"zh-Hant-TW", 1}, {"zh-Hans-CN", 0}, {"zh-CN", 2}, {"fil-PH", 16}, {"es-ES", 10},
               {"en", 2},         {"ja-JP", 3},      {"ta-IN", 15}, {"xx-YY", 2},  {"", 2}};
  for (auto& c : cases) EXPECT_EQ(hub.LanguageOf(c.tag), c.lang) << c.tag;
  EXPECT_EQ(GameHub::CutLocaleTag("zh-Hans-CN"), "zh-Hans");
  EXPECT_EQ(GameHub::CutLocaleTag("en"), "en");
}

TEST(Locale, DesktopLocaleVariablesMapThroughTheBridge) {
  struct Case {
    const char* posix;
    const char* tag;
    int lang;
  } cases[] = {{"zh_CN.UTF-8", "zh-Hans-CN", 0}, {"zh_TW.UTF-8", "zh-Hant-TW", 1}, {"fil_PH", "fil-PH", 16},
               {"de_DE@euro", "de-DE", 8},       {"C", "", 2},                    {"pt_BR.utf8", "pt-BR", 7}};
  GameHub hub;
  for (auto& c : cases) {
    std::string tag = AndroidBridge::TagFromPosixLocale(c.posix);
    EXPECT_EQ(tag, c.tag) << c.posix;
    EXPECT_EQ(hub.LanguageOf(tag), c.lang) << c.posix;
  }
}

namespace {
LoadingView* Loading() {
  ViewManager* vm = ViewManager::Instance();
  return vm ? dynamic_cast<LoadingView*>(vm->isCreated("LoadingView") ? vm->GetView("LoadingView") : nullptr) : nullptr;
}
}  // namespace

TEST(Startup, FreshInstallLoadsEveryTableShowsTheBarAndHandsOverOnce) {
  GameHarness::Options o;
  o.bootGame = true;
  o.settings = {{"language_override", "fr-FR"}};
  GameHarness h(o);
  h.RunFrames(1);
  EXPECT_EQ(Global::langID, 9);
  EXPECT_TRUE(h.Logs().Has("安卓的当前语言：fr"));
  // Each view of the start is opened, or (until it is built) logged as unregistered.
  auto openedOrUnregistered = [&](const std::string& name) {
    ViewManager* vm = ViewManager::Instance();
    bool open = vm && vm->IsViewOpened(name);
    int logged = h.Logs().Count(name + "界面没有注册", LogLevel::Error);
    return (open && logged == 0) || (!open && logged == 1 && !(vm && vm->IsRegister(name)));
  };
  EXPECT_TRUE(openedOrUnregistered("AudioView"));
  EXPECT_TRUE(openedOrUnregistered("SDKView"));
  LoadingView* lv = Loading();
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->spineRole->CurrentState(), "chuchang");
  h.RunFor(1.0);
  EXPECT_EQ(lv->_loadCount, 20);
  EXPECT_EQ(Global::config_datas.size(), 20u);
  EXPECT_FALSE(lv->HandedOver());
  EXPECT_EQ(lv->spineRole->CurrentState(), "daiji");
  std::string mid = lv->loadingdescript->text;
  EXPECT_EQ(mid.rfind("Loading...", 0), 0u);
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
  ASSERT_TRUE(h.RunUntil([&] { return lv->GetStatu() == ViewStatu::关闭; }, 1.0));
  EXPECT_NEAR(h.GetEngine().GetTime().unscaledTime - handedAt, 0.2, 1.5 / 60);
  for (const char* name : {"ClickEffView", "MenuView", "EffectView"}) EXPECT_TRUE(openedOrUnregistered(name)) << name;
  h.RunFor(3);
  EXPECT_EQ(Storage::Enter_Count(), 1);  // once per start
}

TEST(Startup, EnterCountGrowsByOneAcrossRestartsAndAHandOverWaitsForLateTables) {
  std::string dir = (std::filesystem::temp_directory_path() / ("rr-restart-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (int start = 1; start <= 2; ++start) {
    GameHarness::Options o;
    o.bootGame = true;
    o.dataDir = dir;
    GameHarness h(o);
    h.RunFrames(1);
    LoadingView* lv = Loading();
    ASSERT_NE(lv, nullptr);
    if (start == 2) {
      // The last table arrives after the bar is full: the hand-over follows it 0.2 s later.
      lv->m_LoadConfCount = 21;
      h.RunFor(2.5);
      EXPECT_FALSE(lv->HandedOver());
      lv->OnLoadPercent();
      EXPECT_TRUE(lv->HandedOver());
    }
    ASSERT_TRUE(h.RunUntil([&] { return lv->GetStatu() == ViewStatu::关闭; }, 3.0));
    EXPECT_EQ(Storage::Enter_Count(), start);
  }
  std::filesystem::remove_all(dir);
}
