/*
 * Checks the calls that leave the game: permission requests, opening web pages, sharing a file and
 * registering it with the gallery. The fixture swaps the desktop launcher for one that records its
 * arguments, so a test can compare exactly what would have been started. Permission answers come
 * from the setting, from a tap on the dialog or from a console command, and reach the caller
 * through the return value or the callback.
 */
#include <gtest/gtest.h>

#include "platform/devices/desktop_opener.h"
#include "platform/devices/permission_dialog.h"
#include "platform/devices/share_sheet.h"
#include "services/bridge_tool.h"
#include "services/services_fixture.h"
#include "shell/utils.h"

namespace rr {
namespace {

const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Adds a recording launcher to the services fixture. The launcher belongs to DesktopOpener and not
// to one game, so it stays in place when a test resets h and boots again.
class BridgeTest : public ServicesTest {
 protected:
  // One entry per launch, holding the program followed by its arguments.
  std::vector<std::vector<std::string>> launched;
  void SetUp() override {
    DesktopOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      // Reports success, so the result of a call depends on the checks made before launching.
      return true;
    });
  }
  // The launcher captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { DesktopOpener::SetLauncher(nullptr); }
};

// A caller has to handle the return value as well as the callback: true means go ahead now, and
// waiting for the callback would wait forever.
TEST_F(BridgeTest, AHeldPermissionAnswersTrueAtOnceAndNeverCallsBack) {
  Boot();
  int calls = 0;
  EXPECT_TRUE(Utils::GetAndroidPermission(kStorage, [&](AndroidPermissionStute) { ++calls; }));
  h->RunFrames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h->Logs().Has(std::string("已经有这个权限了: ") + kStorage));
  EXPECT_EQ(h->Find("PermissionDialog"), nullptr);
}

TEST_F(BridgeTest, TheDialogsThreeAnswersReachTheCallerWithTheirLogLines) {
  struct Case {
    const char* button;
    AndroidPermissionStute answer;
    // Starts with a space because the log line is the permission's name followed by this text.
    const char* line;
    bool heldAfter;
    bool asksAgain;
  } cases[] = {
      {"PermissionDialog/panel/btnAllow", AndroidPermissionStute::Stute_Granted, " 选择了允许", true, false},
      {"PermissionDialog/panel/btnDeny", AndroidPermissionStute::Stute_Denied, " 选择了拒绝", false, true},
      {"PermissionDialog/panel/btnNever", AndroidPermissionStute::Stute_DeniedAndNeverAgain, " 选择了拒绝和不再询问",
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Boot({{"permission_mode", "ask"}});
    std::vector<AndroidPermissionStute> got;
    EXPECT_FALSE(Utils::GetAndroidPermission(kStorage, [&](AndroidPermissionStute s) { got.push_back(s); }));
    h->RunFrames(1);
    ASSERT_NE(h->Find("PermissionDialog"), nullptr);
    EXPECT_EQ(h->TextOf("PermissionDialog/panel/btnAllow/text"), "Allow");
    ASSERT_TRUE(h->Tap(c.button)) << h->LastTap().Describe();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.answer);
    EXPECT_EQ(h->Logs().Count(std::string(kStorage) + c.line), 1) << h->Logs().Dump();
    EXPECT_EQ(AndroidBridge::HasPermission(kStorage), c.heldAfter);
    h->RunFrames(1);
    // Asking again: held returns true; refused asks again; never-again answers at once.
    got.clear();
    // The second request shows what the first answer left behind: Allow is held, Deny opens the
    // dialog again, and Never does neither.
    bool held = Utils::GetAndroidPermission(kStorage, [&](AndroidPermissionStute s) { got.push_back(s); });
    EXPECT_EQ(held, c.heldAfter);
    h->RunFrames(1);
    EXPECT_EQ(h->Find("PermissionDialog") != nullptr, c.asksAgain);
    // Matches the third row alone. The callback must still run, or the caller would wait for an
    // answer that no dialog can give.
    if (!c.heldAfter && !c.asksAgain) {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], AndroidPermissionStute::Stute_DeniedAndNeverAgain) << "not Stute_Denied";
    }
    h.reset();
  }
}

TEST_F(BridgeTest, AScriptedAnswerSkipsTheDialogAndAMissingCallbackOnlyLogs) {
  Boot({{"permission_mode", "ask"}});
  std::string error;
  ASSERT_TRUE(GameCommands::Instance().Run("bridge.permission", {"deny"}, &error)) << error;
  // With no callback the answer can be seen in the log alone, and the missing function must not be
  // called.
  EXPECT_FALSE(Utils::GetAndroidPermission(kStorage, nullptr));
  h->RunFrames(1);
  EXPECT_EQ(h->Find("PermissionDialog"), nullptr);
  EXPECT_TRUE(h->Logs().Has(std::string(kStorage) + " 选择了拒绝"));
  EXPECT_FALSE(GameCommands::Instance().Run("bridge.permission", {"maybe"}, &error));
}

TEST_F(BridgeTest, PolicyAndTermsOpenOnlyWebAddressesAsOneArgument) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://www.example.com/runway-rivals/policy.html", true},
      {"HTTP://example.com/terms.html", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b.html; rm -rf ~", false},
      {"", false},
      {"--help", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Boot({{"privacy_policy_url", c.url}, {"terms_url", c.url}});
    // The vector lives in the fixture and would otherwise carry entries over from the row before.
    launched.clear();
    EXPECT_EQ(BridgeTool::getInstance().GoToPolicy(), c.opens);
    EXPECT_EQ(BridgeTool::getInstance().GoToTerms(), c.opens);
    if (c.opens) {
      ASSERT_EQ(launched.size(), 2u);
      // The address has to arrive unchanged as one single argument.
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty());
      // One error from the policy call and one from the terms call.
      EXPECT_EQ(h->Logs().Count("is not an http or https address", LogLevel::Error), 2);
    }
    EXPECT_NE(h->Find("MonoStubTemp"), nullptr);
    h.reset();
  }
}

TEST_F(BridgeTest, TheShippedPagesEndAsThePublisherNamesThem) {
  Boot();
  BridgeTool::getInstance().GoToPolicy();
  BridgeTool::getInstance().GoToTerms();
  ASSERT_EQ(launched.size(), 2u);
  // Index 0 is the program, so the address is at index 1.
  EXPECT_TRUE(launched[0][1].ends_with("policy.html"));
  EXPECT_TRUE(launched[1][1].ends_with("terms.html"));
}

TEST_F(BridgeTest, SharingCopiesIntoTheSharedFolderAndGalleryRegistrationNeedsTheFile) {
  Boot();
  // The space in the name checks that such a path survives the copy.
  std::string photo = h->DataDir() + "/gm 2026.jpg";
  ASSERT_TRUE(Files::WriteFileAtomic(photo, "picture"));
  std::optional<std::string> copy = ShareSheet::ShareFile(photo);
  ASSERT_TRUE(copy);
  EXPECT_EQ(Files::ReadFile(*copy), "picture");
  // rfind with position 0 looks at the start alone, so this tests that the copy's path begins with
  // the shared folder.
  EXPECT_EQ(copy->rfind(h->DataDir() + "/shared/", 0), 0u);
  ASSERT_EQ(launched.size(), 1u);
  // What gets opened is the folder, not the copied file.
  EXPECT_EQ(launched[0][1], h->DataDir() + "/shared");
  EXPECT_FALSE(ShareSheet::ShareFile(h->DataDir() + "/missing.jpg"));
  EXPECT_TRUE(AndroidBridge::RegisterWithGallery(photo));
  EXPECT_FALSE(AndroidBridge::RegisterWithGallery(h->DataDir() + "/missing.jpg"));
}

}  // namespace
}  // namespace rr
