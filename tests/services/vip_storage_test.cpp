/*
 * Checks the stored VIP record through Storage: its JSON text, the advert count, the end date of
 * the normal tier, the super state, and the claim flags and login dates of both tiers. Tests write
 * a whole record, call one operation and read the record back. The harness supplies the clock,
 * which starts at 2026-03-02 10:00:00, and the expected dates are worked out from that moment.
 */
#include <gtest/gtest.h>

#include "services/services_fixture.h"

namespace rr {
namespace {

class VipStorageTest : public ::testing::Test {
 protected:
  GameHarness h;
};

TEST_F(VipStorageTest, ANewRecordIsEmptyAndRoundTripsInFieldOrder) {
  VipInfoData v = Storage::GetVipInfoData();
  EXPECT_EQ(v.vipWatchADs, 0);
  EXPECT_EQ(v.normalVipOverdueTimeStr, "");
  EXPECT_FALSE(v.hasGetNormalVipReward || v.isSuperVip || v.hasGetSuperVipReward);
  v.vipWatchADs = 19;
  v.isSuperVip = true;
  Storage::SaveVipInfoData(&v);
  // Comparing the raw text pins the field names and their order, which a read back through
  // GetVipInfoData() would not notice.
  EXPECT_EQ(
      Storage::GetString("player_vip_info_data"),
      R"({"vipWatchADs":19,"normalVipOverdueTimeStr":"","hasGetNormalVipReward":false,"isSuperVip":true,"hasGetSuperVipReward":false})");
  Storage::AddNormalVipADs(1);
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 20);
  // Saving null replaces the record with a blank one, so the count of 20 drops to 0.
  Storage::SaveVipInfoData(nullptr);
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 0);
}

TEST_F(VipStorageTest, ActivationAddsThreeDaysToWhatIsLeft) {
  struct Case {
    const char* storedEnd;
    // Three days are added to the later of now and the stored end. Now is 03-02 10:00, giving
    // 03-05 10:00; an end still ahead at 03-04 10:00 gives 03-07 10:00. Text that is not a date
    // counts as no time left.
    const char* expectedEnd;
  } cases[] = {
      {"", "2026-03-05 10:00:00"},
      {"2026-03-04 10:00:00", "2026-03-07 10:00:00"},  // two days left: five days ahead
      {"2026-03-01 09:00:00", "2026-03-05 10:00:00"},  // already over: from now
      {"garbage", "2026-03-05 10:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedEnd);
    VipInfoData v;
    v.vipWatchADs = 20;
    v.normalVipOverdueTimeStr = c.storedEnd;
    Storage::SaveVipInfoData(&v);
    Storage::AddNormalVipCount(3);
    VipInfoData after = Storage::GetVipInfoData();
    EXPECT_EQ(after.normalVipOverdueTimeStr, c.expectedEnd);
    // Activation uses up the adverts watched, here the 20 saved above.
    EXPECT_EQ(after.vipWatchADs, 0);
  }
  Storage::ClearNormalVipCount();
  EXPECT_EQ(Storage::GetVipInfoData().normalVipOverdueTimeStr, "");
}

TEST_F(VipStorageTest, AnyVipIsARunningNormalTierOrTheSuperState) {
  struct Case {
    const char* end;
    bool super;
    // The end itself is exclusive: one second after now still counts as VIP, exactly now does not.
    // The super state ignores the date.
    bool vip;
  } cases[] = {
      {"", false, false},
      {"", true, true},
      {"2026-03-02 10:00:01", false, true},
      {"2026-03-02 10:00:00", false, false},  // the end has come, even before a screen clears it
      {"2026-03-01 10:00:00", true, true},
      {"not a date", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    VipInfoData v;
    v.normalVipOverdueTimeStr = c.end;
    v.isSuperVip = c.super;
    Storage::SaveVipInfoData(&v);
    EXPECT_EQ(Storage::GetIsAnyVIP(), c.vip);
  }
}

TEST_F(VipStorageTest, ClaimFlagsAndDatesArePerTier) {
  Storage::SetVipRewardStute(VipType::SuperVIP, true);
  EXPECT_TRUE(Storage::GetVipInfoData().hasGetSuperVipReward);
  EXPECT_FALSE(Storage::GetVipInfoData().hasGetNormalVipReward);
  EXPECT_TRUE(Storage::GetIsFirstLoginDate(VipType::NormalVIP));
  // Reading the date stores the current time when none is there yet, so the first-login check has
  // to come before this line and turns false after it.
  EXPECT_EQ(Storage::GetVipLoginDate(VipType::NormalVIP), "2026-03-02 10:00:00");
  EXPECT_FALSE(Storage::GetIsFirstLoginDate(VipType::NormalVIP));
  EXPECT_TRUE(Storage::GetIsFirstLoginDate(VipType::SuperVIP));
  h.SetNow("2026-03-03 08:00:00");
  Storage::RecordVipLoginDate(VipType::SuperVIP);
  // The key is a fixed prefix joined to the tier's name, so renaming either would lose dates
  // already saved.
  EXPECT_EQ(Storage::GetString("record_login_date_timeSuperVIP"), "2026-03-03 08:00:00");
  EXPECT_EQ(Storage::GetVipLoginDate(VipType::NormalVIP), "2026-03-02 10:00:00");
}

TEST_F(VipStorageTest, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
  Storage::SetString("player_vip_info_data", "{broken");
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 0);
  // The copy is made by the read above, so this check depends on that call having run.
  EXPECT_EQ(Storage::GetString("player_vip_info_data_unreadable"), "{broken");
  EXPECT_EQ(h.Logs().Count("player_vip_info_data could not be read", LogLevel::Error), 1);
  Storage::AddNormalVipADs(2);
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 2);
}

}  // namespace
}  // namespace rr
