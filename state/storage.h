#pragma once
#include <string>
#include <string_view>

#include "data/data_enums.h"
#include "data/item_id.h"
#include "state/vip_info_data.h"

namespace rr {

// The player profile.
struct PlayerInfoData {
  std::string playerName;
  int playIconID = 1000;
  int playerLv = 1;
};

// The game's accessors over the preference store. Every key is the product name followed by
// the key text; booleans are 1 and 0. Nothing is cached: each read goes to the store.
class Storage {
 public:
  static const std::string& ProductName();
  static void SetProductName(std::string name);
  static std::string Key(const std::string& text) { return ProductName() + text; }

  // Raw typed access with the prefix (for the features' own keys). Reads compose the key in a
  // buffer kept per thread, so a read allocates nothing once warm (the wardrobe reads a few
  // keys per entry whenever a row is shown).
  static int GetInt(std::string_view text, int def = 0);
  static void SetInt(const std::string& text, int v);
  static float GetFloat(std::string_view text, float def = 0);
  static void SetFloat(const std::string& text, float v);
  static std::string GetString(std::string_view text, const std::string& def = "");
  static void SetString(const std::string& text, const std::string& v);
  static bool GetBool(std::string_view text, bool def);
  static void SetBool(const std::string& text, bool v);
  static bool HasKey(std::string_view text);
  // The same reads of a key text followed by a number ("dress_item_" and an item id).
  static int GetInt(std::string_view text, int number, int def);
  static std::string GetString(std::string_view text, int number, const std::string& def = "");

  // Balances and counters.
  static int Cash();
  static void SetCash(int v);
  static int Diamond();
  static void SetDiamond(int v);
  static int Gold();
  static void SetGold(int v);
  static float Amazon();
  static void SetAmazon(float v);
  static int Stars();
  static bool Music();
  static void SetMusic(bool on);
  static bool Sound();
  static void SetSound(bool on);
  static int Enter_Count();
  static void SetEnter_Count(int v);
  // The player's level: the furthest city reached ("Current_Play_Game_Level", from 1).
  static int CurrentPlayGameLevel();
  static void SetCurrentPlayGameLevel(int v);
  static constexpr int Default_AD_Unlocktimes = 5;

  // Generic item store: int items Cash, Gold, Diamond; the float item AmazonCard.
  template <class T>
  static T Load_Item(ItemID type);
  template <class T>
  static void Save_Item(ItemID type, T value);
  template <class T>
  static T Add_Item(ItemID type, T count);
  template <class T>
  static T Sub_Item(ItemID type, T count);

  // Item ownership and the 12-hour shop-list trials (defined with the dress-up logic, in
  // dressup/item_ownership.cpp).
  static bool GetIsItemUnlock(int id);
  static void SetItemUnlockForever(int id, bool isunlock);
  static void SetSholistOnTrialTime(int shoplistid);
  static void ResetSholistOnTrialTime(int shoplistid);
  static std::string GetSholistOnTrialTime(int shoplistid);

  // The dress-up screen: its tutorial step ("dress_up_step") and the free random outfits left
  // ("Rand_Free", writing it raises EventHub::FreshRandInfo); in dressup/dress_up_storage.cpp.
  static int DressUpStep();
  static void SetDressUpStep(int v);
  static int RandFree();
  static void SetRandFree(int v);
  // Video unlocks left today, refilled to Default_AD_Unlocktimes on the first read of a new
  // calendar day (daily/ad_unlock_storage.cpp).
  static int LeftUnlockTimesEveryDay();
  static void SetLeftUnlockTimesEveryDay(int v);

  // Makes the store writes done while it lives land together (a purchase: the spend and the
  // item it buys). Commit keeps them; leaving the scope without it, or the game dying first,
  // drops every one of them. Not nested: a scope opened inside another one does nothing.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();
    bool IsOpen() const { return open_; }

   private:
    bool open_ = false;
  };

  // Profile.
  static PlayerInfoData GetPlayerInfoData();
  static void SavePlayerInfoData(const PlayerInfoData* data);

  // Once per start, at the end of loading: the daily tasks' check, then the lucky wheel's free
  // spin, then the start counter (this order is decided here and nowhere else).
  static void ResetStorgeData();
  // The lucky wheel's daily free spin.
  static void ResetTableData();
  // The daily tasks' check; its body belongs to the daily tasks, which give it here.
  static void Reset_Every_Task();
  static void SetDailyTaskCheck(void (*check)());
  static std::string Every_Task_Time();
  static void SetEvery_Task_Time(const std::string& v);

  // Battle statistics shown by the settings screen, written by the battle result.
  static int MyMatchCount();
  static void SetMyMatchCount(int v);
  static int MyWinMatchCount();
  static void SetMyWinMatchCount(int v);
  static int MyMatchHistoryHighScore();
  // Only ever raises the stored best score.
  static void SetMyMatchHistoryHighScore(int v);

  // The tutorial is finished for good ("is_game_guide_over").
  static bool IsGuideOver();
  static void SetIsGuideOver(bool v);

  // The VIP record ("player_vip_info_data") and the tiers' claim dates (state/vip_storage.cpp).
  static VipInfoData GetVipInfoData();
  static void SaveVipInfoData(const VipInfoData* data);
  static void AddNormalVipADs(int ads);
  static void AddNormalVipCount(int days);
  static void ClearNormalVipCount();
  static void SetVipRewardStute(VipType vtype, bool hasget);
  static bool GetIsAnyVIP();
  static void RecordVipLoginDate(VipType vtype);
  static bool GetIsFirstLoginDate(VipType vtype);
  static std::string GetVipLoginDate(VipType vtype);
};

}  // namespace rr
