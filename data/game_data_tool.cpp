/*
 * Answers lookups over the loaded tables through one object that lives for the whole process. A
 * static query goes through Instance(), asks an accessor for its table and passes the arguments
 * on; when the table is missing, the caller gets null, an empty list, an empty optional or -1. The
 * selected level sits in the current run's LevelSelection part, not in this object, so a new
 * engine starts with a fresh one.
 */
#include "data/game_data_tool.h"

#include "platform/core/log.h"
#include "data/table_store.h"

namespace rr {
namespace {

// A live handle is answered without a store lookup. Otherwise the handle is refilled from the
// store; if that finds nothing, the result is null and the next call looks again, so a table
// loaded later is still picked up.
template <class T>
T* Cached(Handle<T>& cache) {
  if (T* table = cache.Get()) return table;
  cache = Handle<T>(TableStore::Current().Find<T>());
  return cache.Get();
}

}  // namespace

// Runs once, on the first Instance() call, and replaces whatever select_stage held before. A later
// run does not pass through here: its selection begins at LevelSelection's default of 1 until
// ResetSelectStage is called.
GameDataTool::GameDataTool() { ResetSelectStage(); }

GameDataTool& GameDataTool::Instance() {
  static GameDataTool instance;
  return instance;
}

// Returns a reference into the run's part, so assigning to it installs the source for that run
// only.
std::function<int()>& GameDataTool::CurrentPlayLevelSource() { return RunPart<LevelSelection>().currentPlayLevel; }

int GameDataTool::CurrentPlayLevel() {
  const std::function<int()>& source = CurrentPlayLevelSource();
  // Calling an empty std::function throws, so it is tested first.
  return source ? source() : 1;
}

void GameDataTool::ResetSelectStage() { select_stage = CurrentPlayLevel(); }

rr::LevelConfig* GameDataTool::LevelConfig() { return Cached(levelConfig); }
rr::ThemeConfig* GameDataTool::ThemeConfig() { return Cached(themeConfig); }
rr::ThemeTaskConfig* GameDataTool::ThemeTaskConfig() { return Cached(themeTaskConfig); }
rr::TypeConfig* GameDataTool::TypeConfig() { return Cached(typeConfig); }
rr::ShopListConfig* GameDataTool::ShopListConfig() { return Cached(shopConfig); }
rr::DressConfig* GameDataTool::DressConfig() { return Cached(dressConfig); }
rr::PieceConfig* GameDataTool::PieceConfig() { return Cached(pieceConfig); }
rr::RoleBodyConfig* GameDataTool::RoleBodyConfig() { return Cached(rolebodyConfig); }

const TypeData* GameDataTool::GetTypeData(int typeid_) {
  auto* table = Instance().TypeConfig();
  return table ? table->GetDataByID(typeid_) : nullptr;
}

std::vector<const TypeData*> GameDataTool::GetDataListByOpenPrimpType(PrimpType type) {
  auto* table = Instance().TypeConfig();
  return table ? table->GetDataListByOpenPrimpType(type) : std::vector<const TypeData*>{};
}

std::vector<const TypeData*> GameDataTool::GetDataListByRole() {
  auto* table = Instance().TypeConfig();
  return table ? table->GetDataListByRole() : std::vector<const TypeData*>{};
}

const DressData* GameDataTool::GetDressData(int dressid) {
  auto* table = Instance().DressConfig();
  return table ? table->GetDataByID(dressid) : nullptr;
}

int GameDataTool::GetIndexByID(int dressid) {
  auto* table = Instance().DressConfig();
  return table ? table->GetIndexByID(dressid) : -1;
}

std::vector<const DressData*> GameDataTool::GetUnlockDataListByType(GoodsType typeid_,
                                                                    const std::function<bool(int)>& isOwned) {
  auto* table = Instance().DressConfig();
  return table ? table->GetUnlockDataListByType(typeid_, isOwned) : std::vector<const DressData*>{};
}

const PieceData* GameDataTool::GetPieceData(int pieceid) {
  auto* table = Instance().PieceConfig();
  return table ? table->GetDataByID(pieceid) : nullptr;
}

// The empty optional means the table itself is missing, which keeps that case apart from whatever
// list the table gives for a name.
std::optional<std::vector<const ShopListData*>> GameDataTool::GetShopList(std::string_view tablename) {
  auto* table = Instance().ShopListConfig();
  if (!table) return std::nullopt;
  return table->GetShopListByName(tablename);
}

std::optional<std::vector<const TypeData*>> GameDataTool::GetTypeCache(int themeid) {
  const ThemeData* theme = GetThemeData(themeid);
  if (!theme) return std::nullopt;
  auto* types = Instance().TypeConfig();
  std::vector<const TypeData*> out;
  out.reserve(theme->IncludeType.size());
  // Each slot adds exactly one entry, so positions match IncludeType. Without a type table, a
  // theme of three slots still gives three nulls, not an empty optional.
  for (GoodsType slot : theme->IncludeType) out.push_back(types ? types->GetDataByID(slot) : nullptr);
  return out;
}

const LevelData* GameDataTool::GetLevelData(int levelid) {
  auto* table = Instance().LevelConfig();
  return table ? table->GetData(levelid) : nullptr;
}

const ThemeData* GameDataTool::GetThemeData(int themeid) {
  auto* table = Instance().ThemeConfig();
  return table ? table->GetThemeData(themeid) : nullptr;
}

int GameDataTool::GetThemeTaskID(int themeid) {
  auto* table = Instance().ThemeConfig();
  return table ? table->GetRandTask(themeid) : -1;
}

const ThemeTaskData* GameDataTool::GetThemeTaskData(int taskid) {
  auto* table = Instance().ThemeTaskConfig();
  return table ? table->GetData(taskid) : nullptr;
}

}  // namespace rr
