#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/input.h"
#include "platform/core/node.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/game_harness.h"

namespace rr {

// A fresh game booted headless until the menu shows the map with its first card, the player's
// level and tutorial state set first (as a store from an earlier run would hold them).
inline std::unique_ptr<GameHarness> BootToMap(int level = 1, bool tutorialOver = true, uint64_t seed = 1) {
  GameHarness::Options o;
  o.bootGame = true;
  o.seed = seed;
  auto h = std::make_unique<GameHarness>(o);
  Storage::SetCurrentPlayGameLevel(level);
  Storage::SetIsGuideOver(tutorialOver);
  EXPECT_TRUE(h->RunUntil(
      [] {
        ViewManager* vm = ViewManager::Instance();
        return vm && vm->IsViewOpened("MapView");
      },
      5.0));
  h->RunFor(1.2);  // the locate step shows the card 0.5 s after opening; it grows in 0.5 s
  return h;
}

inline bool Shown(GameHarness& h, std::string_view path) {
  Node* n = h.Find(path);
  return n && n->ActiveInHierarchy();
}

}  // namespace rr
