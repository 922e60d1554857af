#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/theme/custom_theme_data.h"
#include "daily/ad_unlock_view.h"
#include "daily/store_view.h"
#include "data/game_data_tool.h"
#include "dressup/dress_up_view.h"
#include "dressup/role_body.h"
#include "platform/core/game_commands.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/prompt_box_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/game_harness.h"

namespace rr::test {

inline constexpr const char* kDressBar = "DressUpView:goUI/GoDressUp/goBar/";
inline constexpr const char* kFaceBar = "DressUpView:goUI/GoMakeUp/goBar/";

// The game booted past its loading screen, then the dress-up screen opened for a battle the
// way the battle start opens it (level, theme), at a chosen tutorial step.
class DressUpTest : public ::testing::Test {
 protected:
  void Boot(const std::string& dataDir = "", const std::string& now = "2026-03-02 10:00:00") {
    GameHarness::Options o;
    o.bootGame = true;
    o.dataDir = dataDir;
    o.now = now;
    h = std::make_unique<GameHarness>(o);
    h->RunFrames(1);
    ASSERT_TRUE(h->RunUntil(
        [] {
          ViewManager* vm = ViewManager::Instance();
          auto* lv =
              vm && vm->isCreated("LoadingView") ? dynamic_cast<LoadingView*>(vm->GetView("LoadingView")) : nullptr;
          return lv && lv->GetStatu() == ViewStatu::关闭;
        },
        6.0));
    h->RunFor(1.0);  // the map settles (its city card)
  }
  // Opens the screen for level `level`, theme `theme` at tutorial step `step`.
  void OpenAt(int step, int level = 4, int theme = 4) {
    if (!h) Boot();
    Storage::SetDressUpStep(step);
    std::string error;
    ASSERT_TRUE(GameCommands::Instance().Run("dressup.open", {std::to_string(level), std::to_string(theme)}, &error))
        << error;
    h->RunFor(1.0);
    // The tutorial guide of a first dress-up has its own tests; these tap the screen itself.
    if (Global::VM->IsViewOpened("GuideView")) Global::VM->CloseView("GuideView");
    h->RunFrames(2);
    // The brief comes up over the screen; the player reads it and closes it.
    if (Global::VM->IsViewOpened("ThemeInfoView")) {
      ASSERT_TRUE(h->Tap("ThemeInfoView:BG/board/btnClose")) << h->LastTap().Describe();
      h->RunFor(0.8);
    }
    ASSERT_NE(View(), nullptr);
  }
  DressUpView* View() { return Global::VM ? dynamic_cast<DressUpView*>(Global::VM->GetView("DressUpView")) : nullptr; }
  int Worn(GoodsType slot) { return View()->ShowRoleData()->dicBodyID().Get(slot); }
  bool Shown(const std::string& path) {
    Node* n = h->Find(path);
    return n && n->ActiveInHierarchy();
  }
  void Tap(const std::string& path) { ASSERT_TRUE(h->Tap(path)) << h->LastTap().Describe(); }
  void TapList(int id, const char* bar = kDressBar) {
    Tap(std::string(bar) + "goodBar/content/list_" + std::to_string(id));
  }
  void TapColor(int id, const char* bar = kDressBar) {
    Tap(std::string(bar) + "goColorBar/colorBar/content/color_" + std::to_string(id));
  }
  void TapSlot(const std::string& name, const char* bar = kDressBar) {
    Tap(std::string(bar) + "typeBar/content/type_" + name);
  }
  // The prompt box's text and answers.
  std::string PromptText() {
    return Global::VM->IsViewOpened("PromptBoxView") ? h->TextOf("PromptBoxView:BG/txtContent") : "<no prompt>";
  }
  void Answer(int button) {
    Tap(button == 1 ? "PromptBoxView:BG/btn1" : "PromptBoxView:BG/btn2");
    h->RunFor(0.6);
  }
  // Hides the interface to look at the outfit (the finish button comes up).
  void HideInterface() {
    Tap("DressUpView:goUI/btnHideUI");
    h->RunFor(0.7);
  }
  static std::string Text(int id) {
    const LanguageConfig* lang = Global::GetData<LanguageConfig>();
    return lang ? lang->Get_Text(std::to_string(id)) : "NA";
  }
  bool UnlockRowShown() { return View()->IsUnlockRowShown(); }

  std::unique_ptr<GameHarness> h;
};

}  // namespace rr::test
