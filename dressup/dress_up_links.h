#pragma once
#include <functional>
#include <string>

#include "dressup/role_body_data.h"

namespace rr {

// The battle's screens the dress-up screen hands over to: the theme brief and the battle.
namespace DressUpLinks {

// The theme brief pop-up over the dress-up screen, with its close action.
void PushThemeInfo(std::function<void()> onClose);
// The battle with the finished outfit (the record itself) on the chosen backdrop.
void OpenFight(const std::string& bgSprite, RoleBodyDataPtr outfit);

}  // namespace DressUpLinks

}  // namespace rr
