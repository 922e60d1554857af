/*
 * Fills the dress-up screen's two hooks: one pushes the brief with a close callback, the other
 * opens the battle with the backdrop and outfit it is given.
 */
#include "battle/dress_up_hand_over.h"

#include "battle/fight_view.h"
#include "battle/theme_info_view.h"
#include "dressup/dress_up_links.h"
#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr {

// Global::VM is read when a hook runs, so installing does not need a view manager yet.
void InstallDressUpHandOver() {
  DressUpLinks::PushThemeInfo = [](std::function<void()> onClose) {
    if (!Global::VM) return;
    auto d = std::make_shared<ThemeInfoViewData>();
    d->CloseCallback = std::move(onClose);
    Global::VM->PushView<ThemeInfoView>(d);
  };
  DressUpLinks::OpenFight = [](const std::string& bgSprite, RoleBodyDataPtr outfit) {
    if (!Global::VM) return;
    auto d = std::make_shared<FightViewData>();
    d->bgSprite = bgSprite;
    d->playerRoleData = std::move(outfit);
    Global::VM->OpenView<FightView>(d);
  };
}

}  // namespace rr
