/*
 * Turns table names into filled tables in the current run's store. The registry pairs each name
 * with a factory; a load checks its name there, gets the JSON from the caller or from disk, and
 * passes it to Append, which builds and stores the table. While a game is running, a known name
 * adds one table even if its data is missing or bad, so the return value, not the store's size,
 * tells whether the data was good.
 */
#include "data/table_loader.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "data/battle_tables.h"
#include "data/daily_tables.h"
#include "data/shell_tables.h"
#include "data/wardrobe_tables.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "data/table_store.h"
#include "platform/core/log.h"

namespace rr {
namespace {

using Factory = std::unique_ptr<TableBase> (*)();

template <class T>
std::unique_ptr<TableBase> Make() {
  return std::make_unique<T>();
}

template <class T>
std::pair<std::string_view, Factory> Entry() {
  return {T::kTypeName, &Make<T>};
}

// Built on the first call. Its order is the load order, since TableTypeNames copies it, and a
// table class must be listed here for its name to load.
const std::vector<std::pair<std::string_view, Factory>>& Registry() {
  static const std::vector<std::pair<std::string_view, Factory>> kTables = {
      Entry<LanguageConfig>(),  Entry<ItemConfig>(),     Entry<LevelConfig>(),     Entry<ThemeConfig>(),
      Entry<ThemeTaskConfig>(), Entry<TypeConfig>(),     Entry<ShopListConfig>(),  Entry<PieceConfig>(),
      Entry<DressConfig>(),     Entry<RoleBodyConfig>(), Entry<GirlNameConfig>(),  Entry<OnlineRewardConfig>(),
      Entry<EveryTaskConfig>(), Entry<StoreConfig>(),    Entry<TurnTableConfig>(), Entry<HeadConfig>(),
      Entry<CityIconConfig>(),  Entry<VipStoreConfig>(), Entry<GuideConfig>(),     Entry<SignConfig>(),
  };
  return kTables;
}

std::string FileName(std::string_view typeName) { return "Data/" + std::string(typeName) + ".json"; }

// Reads the table; on a fault logs one line and returns an empty table instead.
std::unique_ptr<TableBase> ReadTable(std::string_view typeName, const TableJson& parsed, bool& clean) {
  // Not null here, because both public loaders pass the name through IsTable first.
  std::unique_ptr<TableBase> table = CreateTable(typeName);
  clean = false;
  if (!parsed.is_object()) {
    Log::Error(FileName(typeName) + ": expected an object holding the table, found " + TableFields::Kind(parsed) +
               "; the table is left empty");
    return table;
  }
  TableFault fault;
  TableFields fields(parsed, "", fault);
  table->Read(fields);
  if (fault.failed) {
    Log::Error(FileName(typeName) + ": field " + fault.where + ": " + fault.what + "; the table is left empty");
    // A new table, because Read may have filled part of the old one: a fault in row 3 leaves rows
    // 0 to 2 already in its list.
    return CreateTable(typeName);
  }
  clean = true;
  return table;
}

bool Append(std::string_view typeName, const TableJson* parsed) {
  GameRun* run = GameRun::Current();
  if (!run) {
    Log::Error(FileName(typeName) + ": no game is running (no engine); the table is not kept");
    return false;
  }
  bool clean = false;
  std::unique_ptr<TableBase> table = parsed ? ReadTable(typeName, *parsed, clean) : CreateTable(typeName);
  // Loading the same name twice keeps both tables, and TableStore::Find goes on returning the
  // earlier one.
  run->Part<TableStore>().tables.push_back(std::move(table));
  return clean;
}

bool IsTable(std::string_view typeName) {
  for (const auto& [name, make] : Registry())
    if (name == typeName) return true;
  Log::Error(FileName(typeName) + ": there is no table class named " + std::string(typeName));
  return false;
}

}  // namespace

const std::vector<std::string_view>& TableTypeNames() {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names;
    for (const auto& [name, make] : Registry()) names.push_back(name);
    return names;
  }();
  return kNames;
}

std::unique_ptr<TableBase> CreateTable(std::string_view typeName) {
  for (const auto& [name, make] : Registry())
    if (name == typeName) return make();
  return nullptr;
}

bool LoadTable(std::string_view typeName, const TableJson* parsed) {
  if (!IsTable(typeName)) return false;
  if (!parsed) Log::Warning(FileName(typeName) + ": no data arrived; the table is left empty");
  return Append(typeName, parsed);
}

bool LoadTableFile(std::string_view typeName, const std::string& dataDir) {
  if (!IsTable(typeName)) return false;
  std::string path = dataDir + "/" + std::string(typeName) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(FileName(typeName) + ": missing (" + path + "); the table is left empty");
    // Goes straight to Append rather than through LoadTable, which would log a second line for the
    // same failure.
    return Append(typeName, nullptr);
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<TableJson> parsed = ParseJson(text.str(), FileName(typeName), &error);
  if (!parsed) {
    Log::Error(error + "; the table is left empty");
    return Append(typeName, nullptr);
  }
  return Append(typeName, &*parsed);
}

int LoadAllTables(const std::string& dataDir) {
  int clean = 0;
  // A bad file does not stop the loop: with one file missing and a game running, all twenty tables
  // are appended and the result is 19.
  for (std::string_view name : TableTypeNames()) clean += LoadTableFile(name, dataDir) ? 1 : 0;
  return clean;
}

// The two literals are joined at compile time, so the macro must expand to a string literal and
// the path is fixed when the program is built.
std::string ShippedDataDir() { return RR_SOURCE_ASSETS_DIR "/Data"; }

}  // namespace rr
