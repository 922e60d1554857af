/*
 * Sets up and drives an engine without a window for tests. The constructor prepares the folder,
 * store, settings and random source before it creates the engine and, if asked, starts the game;
 * the destructor takes the engine down before the store closes. Taps and drags are only queued,
 * and RunFrames is where time moves, so each input helper runs the frames that deliver its events.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/game_start.h"
#include "app/replay.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/input_queue.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/devices/android_bridge.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "support/temp_folder.h"

namespace rr {

GameHarness::GameHarness() : GameHarness(Options{}) {}

// dataDir_ takes its path from ownDataDir_, so ownDataDir_ must stay declared before it in the
// class. With a folder given, ownDataDir_ is null and nothing is removed at the end.
GameHarness::GameHarness(const Options& options)
    : ownDataDir_(options.dataDir.empty() ? std::make_unique<test::TempFolder>("harness") : nullptr),
      dataDir_(ownDataDir_ ? ownDataDir_->Path() : options.dataDir),
      log_(std::make_unique<LogCapture>()),
      lastTap_(std::make_unique<TapResult>()) {
  EXPECT_TRUE(Files::PrepareDataFolder(dataDir_));
  EXPECT_TRUE(PrefStore::Instance().Open(dataDir_));
  // Settings are shared by the whole process, so they start from defaults here. The test's own
  // values are set after loading and so win over loaded ones.
  Settings::Current() = Settings();
  Settings::Current().Load(RR_SOURCE_ASSETS_DIR, dataDir_, {});
  for (const auto& [key, value] : options.settings) Settings::Current().Set(key, value);
  Random::ClearScript();
  Random::Seed(options.seed);
  engine_ = std::make_unique<Engine>();
  // The clock belongs to the engine, so it is set after the engine exists and before the game
  // boots.
  SetNow(options.now);
  engine_->Get<InputQueue>();
  engine_->Get<InputRouter>();
  if (options.bootGame) BootGame();
}

GameHarness::~GameHarness() {
  // Goes first, so that anything using the store during shutdown still finds it open.
  engine_.reset();
  // The device stand-ins are the machine's, not the run's: a test's scripted answers end here.
  AndroidBridge::Reset();
  PrefStore::Instance().Close();
  Random::ClearScript();
}

Node* GameHarness::Root() { return engine_->SceneRoot(); }

void GameHarness::SetNow(std::string_view localTime) {
  std::optional<DateTime> t = DateTime::Parse(localTime);
  // A bad time fails the test and returns, leaving the clock as it was.
  ASSERT_TRUE(t) << "not a date-time: " << localTime;
  engine_->Clock().Set(*t);
}

void GameHarness::BootGame() { StartGame(*engine_); }

Node* GameHarness::Find(std::string_view path) { return FindNodeByPath(Root(), path); }

std::string GameHarness::TextOf(std::string_view path) {
  Node* n = Find(path);
  if (!n) return "<no node " + std::string(path) + ">";
  std::optional<std::string> text = NodeText(n);
  return text ? *text : "<no text at " + std::string(path) + ">";
}

bool GameHarness::Tap(Node* node) {
  if (!node) {
    *lastTap_ = TapResult{};
    return false;
  }
  // Copied before the frame runs: the tap may destroy the node, which is not touched afterwards.
  std::string path = node->Path();
  *lastTap_ = TapResult{};
  lastTap_->target = path;
  Node* n = node;
  // Shared with the callback, which could still run after this function has returned.
  auto outcome = std::make_shared<std::optional<TapResult>>();
  engine_->Get<InputRouter>().QueueTap(n, [outcome](const TapResult& r) { *outcome = r; });
  RunFrames(1);
  // No answer within the frame: LastTap() then holds only the target.
  if (!*outcome) return false;
  *lastTap_ = **outcome;
  lastTap_->target = path;
  return lastTap_->Reached();
}

bool GameHarness::Tap(std::string_view path) {
  Node* n = Find(path);
  if (!n) {
    *lastTap_ = TapResult{};
    lastTap_->target = std::string(path);
    return false;
  }
  return Tap(n);
}

// Runs frames + 2 frames. From y 100 with a step of 10 and 3 frames, the moves are at 110, 120 and
// 130, and the finger lifts at 130.
void GameHarness::Drag(Vec2 from, Vec2 step, int frames) {
  auto& input = engine_->Get<InputQueue>();
  input.PushPointer({PointerEvent::Type::Down, from, 1});
  RunFrames(1);
  for (int i = 1; i <= frames; ++i) {
    input.PushPointer({PointerEvent::Type::Move, from + step * float(i), 1});
    RunFrames(1);
  }
  input.PushPointer({PointerEvent::Type::Up, from + step * float(frames), 1});
  RunFrames(1);
}

void GameHarness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Finished before each step, so results do not depend on how fast other threads run.
    engine_->SettleBackgroundWork();
    engine_->Step(kHeadlessFrameSeconds);
  }
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. The small subtraction keeps a
// rounding error from turning exactly 72 frames into 73.
void GameHarness::RunFor(double seconds) { RunFrames(int(std::ceil(seconds / kHeadlessFrameSeconds - 1e-6))); }

bool GameHarness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  int frames = int(std::ceil(timeoutSeconds / kHeadlessFrameSeconds - 1e-6));
  for (int i = 0; i < frames; ++i) {
    if (predicate()) return true;
    RunFrames(1);
  }
  // Checks once more after the last frame, so a zero time-out still tests the predicate.
  return predicate();
}

}  // namespace rr
