#pragma once
#include <functional>
#include <string>

#include "dressup/role_body_data.h"

namespace rr {

// The battle's screens the dress-up screen hands over to: the theme brief and the battle. The
// battle sits above the dress-up screen, so it fills these in at start-up
// (InstallDressUpHandOver); unset, each hand-over is one error line.
struct DressUpLinks {
  // The theme brief pop-up over the dress-up screen, with its close action.
  static inline std::function<void(std::function<void()> onClose)> PushThemeInfo;
  // The battle with the finished outfit (the record itself) on the chosen backdrop.
  static inline std::function<void(const std::string& bgSprite, RoleBodyDataPtr outfit)> OpenFight;
};

}  // namespace rr
