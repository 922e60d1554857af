#include "map/map_level.h"

#include <optional>
#include <string>

#include "data/battle_tables.h"
#include "data/game_data_tool.h"
#include "data/game_run.h"
#include "platform/core/log.h"
#include "state/storage.h"

namespace rr {
namespace {

// The last stored level this run found outside the level table.
struct ReportedLevel {
  std::optional<int> stored;
};

}  // namespace

int MapLevel::Count() {
  const LevelConfig* table = GameDataTool::Instance().LevelConfig();
  return table ? int(table->data_cache.size()) : 0;
}

int MapLevel::Current() {
  int stored = Storage::CurrentPlayGameLevel();
  int count = Count();
  int shown = stored < 1 ? 1 : (count > 0 && stored > count ? count : stored);
  // Said once per bad value and run.
  std::optional<int>& reported = RunPart<ReportedLevel>().stored;
  if (shown != stored && reported != stored) {
    reported = stored;
    Log::Error("Current_Play_Game_Level " + std::to_string(stored) + " 超出关卡表 (1-" + std::to_string(count) +
               ")，按 " + std::to_string(shown) + " 显示");
  }
  return shown;
}

}  // namespace rr
