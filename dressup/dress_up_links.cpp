/*
 * Opens the theme brief and the battle screen by view name, and does nothing while there is no
 * view manager.
 */
#include "dressup/dress_up_links.h"

#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr::DressUpLinks {

void PushThemeInfo(std::function<void()> onClose) {
  if (Global::VM) Global::VM->PushView("ThemeInfoView");
  (void)onClose;
}

void OpenFight(const std::string& bgSprite, RoleBodyDataPtr outfit) {
  (void)bgSprite, (void)outfit;
  if (Global::VM) Global::VM->OpenView("FightView");
}

}  // namespace rr::DressUpLinks
