// The settings pop-up and the rating prompt played the way a player taps: from the top bar's
// head to the head list, the name field, the switches, the links and the rating box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/repu_box.h"
#include "platform/core/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "platform/devices/desktop_opener.h"
#include "services/bridge_tool.h"
#include "shell/audio_view.h"
#include "shell/global.h"
#include "shell/menu_top_view.h"
#include "shell/player_name.h"
#include "shell/screens/setting_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/game_harness.h"
#include "support/menu_map_boot.h"

namespace rr {
namespace {

// The part before the colon names the view, the rest is the path of nodes inside it.
constexpr const char* kHead = "MenuView:topView/rectTop/Head/btnHead";

// Boots a game per test and replaces the desktop launcher, so that a tapped link ends up in a list
// and no browser starts.
class Settings_ : public ::testing::Test {
 protected:
  std::unique_ptr<GameHarness> h;
  // The last argument of each launch, which is where the address stands.
  std::vector<std::string> opened;

  void SetUp() override {
    DesktopOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      if (!argv.empty()) opened.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    // The harness goes first, while the replacement launcher is still in place. The launcher
    // captures this fixture, so it must be cleared before the fixture is destroyed.
    h.reset();
    DesktopOpener::SetLauncher(nullptr);
  }
  // Boots to the map at `level`, runs `arrange` on the store, and opens the settings by the head.
  void OpenSettings(int level, const std::function<void()>& arrange = {}) {
    h = BootToMap(level);
    // Runs after the boot but before the pop-up opens, so the values set here are what the pop-up
    // reads on opening.
    if (arrange) arrange();
    Tap(kHead);
    ASSERT_TRUE(h->RunUntil([] { return ViewManager::Instance()->IsViewOpened("SettingView"); }, 2));
    h->RunFor(0.5);  // the box pops in
  }
  // A failed ASSERT inside a helper only leaves the helper: the test is marked as failed but
  // carries on with its next line.
  void Tap(std::string_view path) { ASSERT_TRUE(h->Tap(path)) << h->LastTap().Describe(); }
  SettingView* View() { return ViewManager::Instance()->GetView<SettingView>(); }
  bool Visible(std::string_view path) { return Shown(*h, path); }
  // Indexes start at 0 and follow the head ids, so item 3 is head 1003. at() throws on an index
  // outside the list.
  Node* Item(int i) { return View()->AvatarItems().at(size_t(i)); }
  // A head counts as unlocked when its \"lock\" node is inactive.
  int Unlocked() {
    int n = 0;
    for (Node* item : View()->AvatarItems()) n += item->FindChild("lock")->ActiveSelf() ? 0 : 1;
    return n;
  }
  void Type(const std::string& typed) {
    InputField* f = View()->inputField;
    f->Select();
    f->SetText(typed);
    // Leaving the field ends the edit; the tests read the stored name right after this call.
    f->DeactivateInputField();
  }
};

TEST_F(Settings_, TheHeadListUnlocksByLevelAndTheTipNamesTheFirstLockedHeadsLevel) {
  struct Case {
    int level, unlocked;
    const char* tip;  // empty: hidden
  } cases[] = {{1, 1, "Reach level 3 to unlock the next avatar"},
               {3, 2, "Reach level 6 to unlock the next avatar"},
               {13, 5, "Reach level 16 to unlock the next avatar"},
               {56, 18, "Reach level 60 to unlock the next avatar"},
               {60, 19, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    OpenSettings(c.level);
    ASSERT_EQ(View()->AvatarItems().size(), 19u);
    Tap("SettingView:BG/SettingBox/MyAvatar");
    h->RunFor(0.5);
    ASSERT_TRUE(Visible("SettingView:BG/AvatarListView"));
    EXPECT_EQ(Unlocked(), c.unlocked);
    // An empty tip has a zero first character, so this expects the tip hidden once every head is
    // open.
    EXPECT_EQ(Visible("SettingView:BG/AvatarListView/AvatarListTips"), *c.tip != 0);
    if (*c.tip) {
      EXPECT_EQ(h->TextOf("SettingView:BG/AvatarListView/AvatarListTips"), c.tip);
    }
    EXPECT_TRUE(h->Logs().Has("当前玩到第几关了啊" + std::to_string(c.level)));
    // The first locked head cannot be highlighted; the last unlocked one can.
    if (c.unlocked < 19) {
      // Unlocked heads come first in the list, so their number is also the index of the first
      // locked one. At level 3 two are open: item 2 is locked and item 1 is the last that can be
      // chosen.
      ASSERT_TRUE(h->Tap(Item(c.unlocked)));
      EXPECT_FALSE(Item(c.unlocked)->FindChild("sele")->ActiveSelf());
      // The refused tap leaves the choice on the profile's own head, index 0.
      EXPECT_EQ(View()->clickAvatarIndex, 0);
    }
    ASSERT_TRUE(h->Tap(Item(c.unlocked - 1)));
    EXPECT_TRUE(Item(c.unlocked - 1)->FindChild("sele")->ActiveSelf());
    EXPECT_EQ(View()->clickAvatarIndex, c.unlocked - 1);
    // Without this the assignment in OpenSettings() would build the next harness while the old one
    // is still alive, since the old one is only released afterwards.
    h.reset();
  }
}

TEST_F(Settings_, ConfirmingAHeadSavesItAndTheTopBarShowsItConfirmingUnchangedResaves) {
  OpenSettings(13);
  Tap("SettingView:BG/SettingBox/MyAvatar");
  h->RunFor(0.5);
  // Untouched: the profile's head is highlighted and confirming saves it again.
  EXPECT_TRUE(Item(0)->FindChild("sele")->ActiveSelf());
  Storage::SetString("player_info_data", "");  // the saved profile is gone; confirming writes it
  Tap("SettingView:BG/AvatarListView/seleAvatar");
  EXPECT_FALSE(Visible("SettingView:BG/AvatarListView"));
  EXPECT_EQ(Storage::GetPlayerInfoData().playIconID, 1000);

  Tap("SettingView:BG/SettingBox/MyAvatar");
  h->RunFor(0.5);
  ASSERT_TRUE(h->Tap(Item(3)));
  Tap("SettingView:BG/AvatarListView/seleAvatar");
  // The stored id is 1000 plus the index in the list.
  EXPECT_EQ(Storage::GetPlayerInfoData().playIconID, 1003);
  auto* head = h->Find("SettingView:BG/SettingBox/MyAvatar/head")->GetComponent<Image>();
  EXPECT_EQ(head->sprite, "head_1003");
  // The top bar lies outside the pop-up and has to change at once, without the pop-up being closed
  // first.
  auto* bar = h->Find(std::string(kHead) + "/headIcon")->GetComponent<Image>();
  EXPECT_EQ(bar->sprite, "head_1003");
  // The pop-up reopened shows the saved head highlighted.
  Tap("SettingView:BG/SettingBox/btnCloseSetting");
  h->RunFor(0.5);
  Tap(kHead);
  h->RunFor(0.5);
  EXPECT_TRUE(Item(3)->FindChild("sele")->ActiveSelf());
  EXPECT_FALSE(Item(0)->FindChild("sele")->ActiveSelf());
}

TEST_F(Settings_, TheStatisticsAndStarsReadTheStore) {
  OpenSettings(5, [] {
    Storage::SetInt("My_Match_Count", 3);
    Storage::SetInt("My_Win_MatchCount", 2);
    Storage::SetInt("My_Match_History_High_Score", 91);
  });
  EXPECT_EQ(h->TextOf("SettingView:BG/SettingBox/stats/matches/MyMatchCount"), "3");
  EXPECT_EQ(h->TextOf("SettingView:BG/SettingBox/stats/wins/MyWinMatchCount"), "2");
  EXPECT_EQ(h->TextOf("SettingView:BG/SettingBox/stats/best/MyMatchHistoryHighScore"), "91");
  // This test sets no stars, so the label is compared with what the store itself reports.
  EXPECT_EQ(h->TextOf("SettingView:BG/SettingBox/stars/starNum"), std::to_string(Storage::Stars()));
}

TEST_F(Settings_, MusicOffKeepsTheTrackAtVolumeZeroAndSoundIsStored) {
  OpenSettings(2);
  AudioSource* music = Global::A->_audioMusic;
  ASSERT_NE(music, nullptr);
  // Remembered rather than assumed, so the check below holds whether or not the track was running
  // before the tap.
  bool playing = music->IsPlaying();
  // The button toggles, so the steps below only make sense when music starts switched on.
  ASSERT_TRUE(Storage::Music());
  Tap("SettingView:BG/SettingBox/btnMusic");
  EXPECT_FALSE(Storage::Music());
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  EXPECT_EQ(music->IsPlaying(), playing) << "the track keeps running";
  EXPECT_TRUE(Visible("SettingView:BG/SettingBox/btnMusic/off"));
  EXPECT_FALSE(Visible("SettingView:BG/SettingBox/btnMusic/on"));
  Tap("SettingView:BG/SettingBox/btnMusic");
  EXPECT_TRUE(Storage::Music());
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

  ASSERT_TRUE(Storage::Sound());
  Tap("SettingView:BG/SettingBox/btnSound");
  EXPECT_FALSE(Storage::Sound());
  EXPECT_TRUE(Visible("SettingView:BG/SettingBox/btnSound/off"));
  EXPECT_EQ(Global::A->PlaySound(Audio::通用点击按钮), nullptr) << "sound off plays nothing";
}

TEST_F(Settings_, TheNameFieldTrimsCapsAndCleansWhatItStores) {
  // Literals are split after some hex escapes because a following \"a\" would be read as one more
  // hex digit: \"\\x01\" and \"a\" have to stay apart.
  struct Case {
    const char* name;
    // The limit is 12 characters as a reader sees them. An e followed by U+0301 is two code points
    // but takes one place, so with twelve x it makes 13 characters, and the cut leaves the
    // accented e and eleven x.
    std::string typed, stored;
    // Whether one log line is expected. Dropping bad characters or cutting the length logs it;
    // trimming spaces or keeping the old name does not.
    bool logged;
  } cases[] = {
      {"plain", "Mia", "Mia", false},
      {"spaces trimmed", "  Mia Rose \t", "Mia Rose", false},
      {"empty keeps the old", "", "Old", false},
      {"only spaces keep the old", "   \u3000 ", "Old", false},
      {"control characters dropped",
       "Mi\x01"
       "a\x7F",
       "Mia", true},
      {"broken UTF-8 dropped",
       "Mi\xFF\xC3"
       "a",
       "Mia", true},
      {"cut at 12 characters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL", true},
      {"accents count once", std::string(13, 'x').replace(0, 1, "e\u0301"), "e\u0301" + std::string(11, 'x'), true},
      {"flags count once", std::string("\U0001F1EF\U0001F1F5") + "Ayumi", "\U0001F1EF\U0001F1F5Ayumi", false},
      {"twelve Tamil letters fit", "தமிழ்செல்வி", "தமிழ்செல்வி", false},
  };
  OpenSettings(2, [] {
    PlayerInfoData p = Storage::GetPlayerInfoData();
    p.playerName = "Old";
    Storage::SavePlayerInfoData(&p);
  });
  EXPECT_EQ(View()->inputField->GetText(), "Old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from \"Old\" again. Otherwise a blank entry that keeps the old name would
    // show the result of the case before it.
    PlayerInfoData p = Storage::GetPlayerInfoData();
    p.playerName = "Old";
    Storage::SavePlayerInfoData(&p);
    // The log runs on through the whole loop, so only the difference belongs to this case.
    int before = h->Logs().Count("the name was cut");
    Type(c.typed);
    EXPECT_EQ(Storage::GetPlayerInfoData().playerName, c.stored);
    // The field has to show the cleaned name as well, not the text as typed.
    EXPECT_EQ(View()->inputField->GetText(), c.stored);
    EXPECT_EQ(h->Logs().Count("the name was cut") - before, c.logged ? 1 : 0);
  }
}

TEST_F(Settings_, ThePolicyAndTermsLinksOpenOnlyWebAddresses) {
  OpenSettings(2);
  Tap("SettingView:BG/SettingBox/btnPrivacyPolicy");
  Tap("SettingView:BG/SettingBox/btnTermsOfUse");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], Settings::Current().PrivacyPolicyUrl());
  EXPECT_EQ(opened[1], Settings::Current().GetString("terms_url"));
  // The address is looked up at the tap, so changing the setting while the pop-up is open is
  // enough. The list staying at two entries shows that nothing was launched.
  Settings::Current().Set("terms_url", "file:///etc/passwd");
  Tap("SettingView:BG/SettingBox/btnTermsOfUse");
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(h->Logs().Has("terms_url is not an http or https address"));
}

TEST_F(Settings_, TheRatingBoxShowsOnlyAfterOneOpeningWithoutFiveStarsAndAtMostOneTap) {
  struct Case {
    // Here `last` is the star last tapped, with 0 for none. One opening with one tap on star 3
    // still shows the box; a five, a second tap or a second opening hides it, and so does never
    // having opened the prompt.
    int opens, taps, last;
    bool shown;
  } cases[] = {{0, 0, 0, false}, {1, 0, 0, true},  {1, 1, 3, true},
               {1, 1, 5, false}, {1, 2, 2, false}, {2, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.opens) + " " + std::to_string(c.taps) + " " + std::to_string(c.last));
    OpenSettings(2, [&] {
      Storage::SetInt("RepuOpenCount", c.opens);
      Storage::SetInt("RepuSeleCount", c.taps);
      Storage::SetInt("LastRepuSeleStar", c.last);
    });
    EXPECT_EQ(Visible("SettingView:BG/RepuView"), c.shown);
    if (c.shown) {
      EXPECT_TRUE(Visible("SettingView:BG/RepuView/board1"));
      // The head list covers the box and hides it.
      Tap("SettingView:BG/SettingBox/MyAvatar");
      EXPECT_FALSE(Visible("SettingView:BG/RepuView"));
    }
    h.reset();
  }
}

// Adds the stand-alone rating pop-up to the same launcher capture. A test has to boot h itself
// before it calls OpenRating().
class Rating : public Settings_ {
 protected:
  void OpenRating() {
    ViewManager::Instance()->PushView(std::string("ReputationView"));
    h->RunFor(0.6);
    ASSERT_TRUE(Visible("ReputationView:BG/repuBox/board1"));
  }
  // Stars are numbered from 0 on screen, so node i stands for a rating of i + 1.
  bool StarOn(int i) { return Visible("ReputationView:BG/repuBox/board1/starsBox/" + std::to_string(i) + "/on"); }
};

TEST_F(Rating, AStarBelowFiveLightsTheRowStoresItAndOpensFeedbackAfterHalfASecond) {
  h = BootToMap(3);
  OpenRating();
  EXPECT_EQ(Storage::GetInt("RepuOpenCount"), 1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(StarOn(i));
  // Node 2 is the third star: nodes 0 to 2 light up and the stored rating is 3.
  Tap("ReputationView:BG/repuBox/board1/starsBox/2");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StarOn(i), i <= 2) << i;
  EXPECT_EQ(Storage::GetInt("LastRepuSeleStar"), 3);
  EXPECT_EQ(Storage::GetInt("RepuSeleCount"), 1);
  // The two waits bracket the half second: feedback is still hidden after 0.4 s and has replaced
  // the stars by 0.6 s.
  h->RunFor(0.4);
  EXPECT_FALSE(Visible("ReputationView:BG/repuBox/board2"));
  h->RunFor(0.2);
  EXPECT_TRUE(Visible("ReputationView:BG/repuBox/board2"));
  EXPECT_FALSE(Visible("ReputationView:BG/repuBox/board1"));
  // Only five stars lead to the store page, so a lower rating launches nothing.
  EXPECT_TRUE(opened.empty());
  Tap("ReputationView:BG/repuBox/board2/btnEnter");
  EXPECT_FALSE(ViewManager::Instance()->IsViewOpened("ReputationView"));
  // Opened again it starts on the stars, all dark, the text empty; the count goes on.
  OpenRating();
  EXPECT_EQ(Storage::GetInt("RepuOpenCount"), 2);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(StarOn(i));
  EXPECT_FALSE(Visible("ReputationView:BG/repuBox/board2"));
  EXPECT_EQ(h->Find("ReputationView:BG/repuBox/board2/input")->GetComponent<InputField>()->GetText(), "");
  Tap("ReputationView:BG/repuBox/board1/btnNothx");
  EXPECT_FALSE(ViewManager::Instance()->IsViewOpened("ReputationView"));
  // Closing with this button is no rating, so the count stays at the one star tapped earlier.
  EXPECT_EQ(Storage::GetInt("RepuSeleCount"), 1);
}

TEST_F(Rating, FiveStarsOpenTheStorePageOfThePackageAndClose) {
  h = BootToMap(3);
  OpenRating();
  Tap("ReputationView:BG/repuBox/board1/starsBox/4");
  EXPECT_EQ(Storage::GetInt("LastRepuSeleStar"), 5);
  // Long enough to pass the same half-second delay that follows a tap on a star.
  h->RunFor(0.6);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + Settings::Current().PackageId());
  EXPECT_FALSE(ViewManager::Instance()->IsViewOpened("ReputationView"));
}

TEST_F(Rating, AStoreAddressThatIsNotTheWebOrAStrangePackageIsRefused) {
  struct Case {
    const char* base;
    // The last two cases pair an acceptable https address with a bad or empty package, so the
    // package alone must cause the refusal.
    const char* package;
    const char* line;
  } cases[] = {{"javascript:alert(1)//", "com.x", "store_listing_url is not an http or https address"},
               {"https://store.example/app?id=", "com.x;rm -rf", "is not a package identifier"},
               {"https://store.example/app?id=", "", "is not a package identifier"}};
  h = BootToMap(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Settings::Current().Set("store_listing_url", c.base);
    Settings::Current().Set("package_id", c.package);
    // Two cases expect the same log line, so each counts only what its own call added.
    int before = h->Logs().Count(c.line);
    EXPECT_FALSE(BridgeTool::getInstance().GoToStore());
    EXPECT_EQ(h->Logs().Count(c.line) - before, 1);
  }
  EXPECT_TRUE(opened.empty());
}

TEST(PlayerName, ALimitOfZeroOnlyCleans) {
  EXPECT_EQ(CleanPlayerName(" a\x02 b ", 0).text, "a b");
  // The flag reports dropped characters too: with a limit of 0 there is no length to cut to, and
  // the control character alone sets it. In the next check three characters fit a limit of three
  // exactly, so nothing is cut.
  EXPECT_TRUE(CleanPlayerName(" a\x02 b ", 0).cut);
  EXPECT_FALSE(CleanPlayerName("abc", 3).cut);
}

}  // namespace
}  // namespace rr
