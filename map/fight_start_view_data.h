#pragma once
#include "data/battle_tables.h"
#include "shell/view_base.h"

namespace rr {

// What the battle start screen is opened with: the level the battle is for. The map builds it;
// the battle start screen reads it.
struct FightStartViewData : ViewData {
  const LevelData* levelData = nullptr;
};

}  // namespace rr
