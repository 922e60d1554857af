#include <gtest/gtest.h>

#include "../shell_services/screenshots.h"
#include "platform/devices/android_bridge.h"
#include "services/services_fixture.h"
#include "shell/utils.h"

namespace rr {
namespace {

// The device's own screens in the device's language: the rewarded advert mid-countdown, the
// interstitial with its close button, the permission dialog. RR_SCREENSHOT_DIR=docs/screenshots
// writes the pictures the docs show.
TEST_F(ServicesTest, DeviceScreensInEveryCheckedLanguage) {
  const char* locales[] = {"en-US", "de-DE", "ru-RU", "ta-IN", "ja-JP"};
  for (const char* locale : locales) {
    SCOPED_TRACE(locale);
    std::string lang = std::string(locale).substr(0, 2);
    Boot({{"permission_mode", "ask"}, {"ad_rewarded_seconds", "15"}}, true, 3,
         [&] { AndroidBridge::SetLocaleOverride(locale); });
    WaitForFill();
    Sdk()->ShowReward(nullptr, "转盘");
    h->RunFor(3.2);
    EXPECT_EQ(Net().SecondsLeft(), 12);
    Screenshot("ad_rewarded_" + lang);
    ASSERT_TRUE(h->Tap("RewardedAdCard/btnClose"));
    ASSERT_TRUE(GameCommands::Instance().Run("ads.cooldown", {"reset"}, nullptr));
    Sdk()->ShowInterstitial(nullptr, AdDes::比赛结束返回主界面, 1);
    h->RunFor(2.2);
    Screenshot("ad_interstitial_" + lang);
    ASSERT_TRUE(h->Tap("InterstitialAdCard/btnClose"));
    Utils::GetAndroidPermission("android.permission.WRITE_EXTERNAL_STORAGE", nullptr);
    h->RunFrames(2);
    ASSERT_NE(h->Find("PermissionDialog"), nullptr);
    Screenshot("permission_dialog_" + lang);
    h.reset();
    AndroidBridge::SetLocaleOverride(std::nullopt);
  }
}

}  // namespace
}  // namespace rr
