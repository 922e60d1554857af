#include "data/game_data_tool.h"

#include "dressup/role_body_data.h"
#include "platform/core/log.h"
#include "shell/global.h"

namespace rr {
namespace {

template <class T>
T* Cached(Handle<T>& cache) {
  if (T* table = cache.Get()) return table;
  cache = Handle<T>(Global::GetData<T>());
  return cache.Get();
}

}  // namespace

int GameDataTool::select_stage = 1;

GameDataTool::GameDataTool() { ResetSelectStage(); }

GameDataTool& GameDataTool::Instance() {
  static GameDataTool instance;
  return instance;
}

std::function<int()>& GameDataTool::CurrentPlayLevelSource() {
  static std::function<int()> source;
  return source;
}

void GameDataTool::ResetSelectStage() {
  const std::function<int()>& source = CurrentPlayLevelSource();
  select_stage = source ? source() : 1;
}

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

std::shared_ptr<RoleBodyData> GameDataTool::GetDefaultRoleBodyData(float scale) {
  // The authored default is read once per loaded table.
  static ObjectID readFrom;
  static std::optional<RoleBodyData> authored;
  auto* table = Instance().RoleBodyConfig();
  if (!table) {
    Log::Error("RoleBodyConfig is not loaded: no default outfit");
    return nullptr;
  }
  if (!(readFrom == table->GetID())) {
    std::string why;
    authored = RoleBodyData::FromJson(table->default_data, &why);
    readFrom = table->GetID();
    if (!authored) Log::Error("RoleBodyConfig default_data: " + why);
  }
  if (!authored) return nullptr;
  std::shared_ptr<RoleBodyData> out = CloneRoleBody(*authored);
  out->scale = scale;
  return out;
}

std::shared_ptr<RoleBodyData> GameDataTool::CloneRoleBodyData(RoleBodyData& data) { return CloneRoleBody(data); }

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
