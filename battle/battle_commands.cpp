// Game commands that reach the battle's screens without playing the road up to them (replays
// and tests): a battle start for any level, and the battle itself over the current context
// with the default outfit, as the dress-up screen would hand it over.
#include <string>
#include <vector>

#include "battle/custom_theme_data.h"
#include "battle/battle_links.h"
#include "battle/fight_start_view.h"
#include "battle/fight_view.h"
#include "battle/theme_info_view.h"
#include "data/game_data_tool.h"
#include "platform/core/game_commands.h"
#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr {

namespace {

bool ReadLevel(const std::vector<std::string>& args, int* level, std::string* error) {
  *level = BattleLinks::CurrentLevel();
  if (args.empty()) return true;
  try {
    size_t used = 0;
    *level = std::stoi(args[0], &used);
    if (used == args[0].size()) return true;
  } catch (...) {
  }
  *error = "not a level number: " + args[0];
  return false;
}

// The backdrop a brief dresses the stage with: the picture of its background item.
std::string BriefBackdrop(const ThemeTaskData* brief) {
  const DressData* item = brief ? GameDataTool::GetDressData(brief->BgDressid) : nullptr;
  const PieceData* piece =
      item && !item->ContainPieceID.empty() ? GameDataTool::GetPieceData(item->ContainPieceID[0]) : nullptr;
  return piece ? piece->ImgName : "";
}

// battle.start [LEVEL]: the battle start screen for that level (default: the current one).
bool StartCommand(const std::vector<std::string>& args, std::string* error) {
  int level = 0;
  if (!ReadLevel(args, &level, error)) return false;
  const LevelData* row = GameDataTool::GetLevelData(level);
  if (!row || !Global::VM) {
    *error = row ? "the game has not started" : "no level " + std::to_string(level);
    return false;
  }
  auto data = std::make_shared<FightStartViewData>();
  data->levelData = row;
  Global::VM->OpenView<FightStartView>(data);
  return true;
}

// battle.brief: the brief of the battle in progress over the current screen.
bool BriefCommand(const std::vector<std::string>&, std::string* error) {
  if (!Global::CTD || !Global::VM) {
    *error = "no battle in progress";
    return false;
  }
  Global::VM->PushView<ThemeInfoView>(std::make_shared<ThemeInfoViewData>());
  return true;
}

// battle.fight: the battle over the current context, the model in the default outfit on the
// level's body with the brief's backdrop.
bool FightCommand(const std::vector<std::string>&, std::string* error) {
  if (!Global::CTD || !Global::VM) {
    *error = "no battle in progress";
    return false;
  }
  auto data = std::make_shared<FightViewData>();
  data->playerRoleData = GameDataTool::GetDefaultRoleBodyData(0.9f);
  if (!data->playerRoleData) {
    *error = "the default outfit cannot be read";
    return false;
  }
  if (const LevelData* level = Global::CTD->levelData; level && level->bodyDressid > 0)
    data->playerRoleData->dicBodyID().Set(GoodsType::Body, level->bodyDressid);
  if (const ThemeTaskData* brief = Global::CTD->themeTaskData) {
    data->playerRoleData->dicBodyID().Set(GoodsType::BackGround, brief->BgDressid);
    data->bgSprite = BriefBackdrop(brief);
  }
  Global::VM->PushView<FightView>(data);
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("battle.start", StartCommand);
RR_REGISTER_GAME_COMMAND("battle.brief", BriefCommand);
RR_REGISTER_GAME_COMMAND("battle.fight", FightCommand);

}  // namespace rr
