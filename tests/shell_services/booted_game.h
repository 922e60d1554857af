#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/view_manager.h"
#include "support/game_harness.h"

namespace rr {

// The whole game booted headless and past its loading screen: tables loaded, the audio host
// open, every shell view registered. Loading hands over to the menu on the map, whose first
// city card starts the map's tutorial; these tests drive the shell's services on their own, so
// the map's guide is put away and the sounds of the hand-over are left to end.
inline std::unique_ptr<GameHarness> BootPastLoading() {
  GameHarness::Options o;
  o.bootGame = true;
  auto h = std::make_unique<GameHarness>(o);
  h->RunFrames(1);
  EXPECT_TRUE(h->RunUntil(
      [] {
        ViewManager* vm = ViewManager::Instance();
        auto* lv =
            vm && vm->isCreated("LoadingView") ? dynamic_cast<LoadingView*>(vm->GetView("LoadingView")) : nullptr;
        return lv && lv->GetStatu() == ViewStatu::关闭;
      },
      5.0));
  h->RunFor(1.5);
  if (ViewManager* vm = ViewManager::Instance(); vm && vm->IsViewOpened("GuideView"))
    vm->CloseView(std::string("GuideView"));
  EXPECT_TRUE(h->RunUntil([] { return !Global::A || Global::A->_playCache.empty(); }, 10.0));
  return h;
}

// A plain full screen of buttons under the screens' layer, drawn like a NormalUI view.
inline Node* MakePracticeScreen(std::initializer_list<std::pair<const char*, Vec2>> buttons) {
  Node* layer = Global::VM->Layer(ViewDepth::NormalUI);
  Node* screen = layer->CreateChild("Practice");
  screen->SetAnchors({0, 0}, {1, 1});
  screen->SetSizeDelta({0, 0});
  auto* canvas = screen->AddComponent<Canvas>();
  canvas->sortingLayer = "UI";
  canvas->sortingOrder = 150;
  Node* bg = screen->CreateChild("BG");
  bg->SetAnchors({0, 0}, {1, 1});
  bg->SetSizeDelta({0, 0});
  auto* picture = bg->AddComponent<Image>();
  picture->sprite = "ui/loading_bg";
  picture->raycastTarget = false;
  for (auto& [name, pos] : buttons) {
    Node* b = screen->CreateChild(name);
    b->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    b->SetSizeDelta({300, 120});
    b->SetAnchoredPosition(pos);
    b->AddComponent<Image>()->sprite = "按钮蓝1";
    b->AddComponent<Button>();
  }
  return screen;
}

}  // namespace rr
