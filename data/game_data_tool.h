#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/battle_tables.h"
#include "data/game_run.h"
#include "data/wardrobe_tables.h"
#include "platform/core/object.h"

namespace rr {

class RoleBodyData;

// The run's level selection: the level selected on the map and where the player's current
// level comes from.
struct LevelSelection {
  int select_stage = 1;
  std::function<int()> currentPlayLevel;
};
inline int& RunSelectStage() { return RunPart<LevelSelection>().select_stage; }

// The query facade over the loaded tables. It keeps weak references to the eight most used
// tables and fetches each again from Global when its reference is empty or gone.
class GameDataTool {
 public:
  static GameDataTool& Instance();

  rr::LevelConfig* LevelConfig();
  rr::ThemeConfig* ThemeConfig();
  rr::ThemeTaskConfig* ThemeTaskConfig();
  rr::TypeConfig* TypeConfig();
  rr::ShopListConfig* ShopListConfig();
  rr::DressConfig* DressConfig();
  rr::PieceConfig* PieceConfig();
  rr::RoleBodyConfig* RoleBodyConfig();

  // The level selected on the map; starts at the player's current level.
  static inline RunValue<int, &RunSelectStage> select_stage;
  static int Select_stage() { return select_stage; }
  static void SetSelect_stage(int stage) { select_stage = stage; }
  static void ResetSelectStage();
  // Where the player's current level comes from: the game's start points it at the stored
  // level (Storage::CurrentPlayGameLevel). Without one the current level reads as 1.
  static std::function<int()>& CurrentPlayLevelSource();
  // The player's current level from that source (what ResetSelectStage selects).
  static int CurrentPlayLevel();

  void OnFinishLoadAllConfigCallback() {}

  // Wardrobe queries.
  static const TypeData* GetTypeData(int typeid_);
  static std::vector<const TypeData*> GetDataListByOpenPrimpType(PrimpType type);
  static std::vector<const TypeData*> GetDataListByRole();
  static const DressData* GetDressData(int dressid);
  static int GetIndexByID(int dressid);
  static std::vector<const DressData*> GetUnlockDataListByType(GoodsType typeid_,
                                                               const std::function<bool(int)>& isOwned);
  static const PieceData* GetPieceData(int pieceid);
  // A copy of the authored default outfit with `scale` set; null (with an error line) when the
  // outfit table is not loaded or its default outfit does not read.
  static std::shared_ptr<RoleBodyData> GetDefaultRoleBodyData(float scale);
  // An independent copy of `data` (see RoleBodyData).
  static std::shared_ptr<RoleBodyData> CloneRoleBodyData(RoleBodyData& data);
  static std::optional<std::vector<const ShopListData*>> GetShopList(std::string_view tablename);
  // The slots theme `themeid` asks for, in its order; a slot without a row gives null in its
  // place. Nothing when the theme does not exist.
  static std::optional<std::vector<const TypeData*>> GetTypeCache(int themeid);

  // Theme and level queries.
  static const LevelData* GetLevelData(int levelid);
  static const ThemeData* GetThemeData(int themeid);
  static int GetThemeTaskID(int themeid);
  static const ThemeTaskData* GetThemeTaskData(int taskid);

 private:
  GameDataTool();

  Handle<rr::LevelConfig> levelConfig;
  Handle<rr::ThemeConfig> themeConfig;
  Handle<rr::ThemeTaskConfig> themeTaskConfig;
  Handle<rr::TypeConfig> typeConfig;
  Handle<rr::ShopListConfig> shopConfig;
  Handle<rr::DressConfig> dressConfig;
  Handle<rr::PieceConfig> pieceConfig;
  Handle<rr::RoleBodyConfig> rolebodyConfig;
};

}  // namespace rr
