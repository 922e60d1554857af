#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace rr {
namespace test {
class TempFolder;
}

class Engine;
class LogCapture;
class Node;
struct TapResult;

// A headless run for tests: its own engine stepping exactly 1/60 s per frame, a fresh
// temporary data folder (removed afterwards), a seeded random source, a set wall clock and
// the log captured from the start. Taps go through the input routing like a finger's, so
// whatever covers a node on screen takes the tap instead.
class GameHarness {
 public:
  struct Options {
    uint64_t seed = 1;
    std::string now = "2026-03-02 10:00:00";                    // local time
    bool bootGame = false;                                      // StartGame at once, as the program does
    std::vector<std::pair<std::string, std::string>> settings;  // as --set key=value
    std::string dataDir;  // reuse this folder and keep it (a restart of the same install)
  };
  GameHarness();
  explicit GameHarness(const Options& options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  Engine& GetEngine() { return *engine_; }
  Node* Root();
  const std::string& DataDir() const { return dataDir_; }
  LogCapture& Logs() { return *log_; }
  void SetNow(std::string_view localTime);  // "YYYY-MM-DD HH:MM:SS"
  // Puts the game on the scene through the program's own start-up hook.
  void BootGame();

  // Paths from the scene root, or view-relative ("MapView:cityLayer/3").
  Node* Find(std::string_view path);
  // The node's text, or "<no node PATH>" / "<no text at PATH>" so a failed check says why.
  std::string TextOf(std::string_view path);
  // Taps the node's screen centre in the next frame (that frame runs). True when the tap
  // reached the node; LastTap() says what happened either way.
  bool Tap(std::string_view path);
  // The same for a node found another way (one of a list's rows, which share one name).
  bool Tap(Node* node);
  const TapResult& LastTap() const { return *lastTap_; }
  // A finger pressed at `from` (screen pixels), moved by `step` each frame for `frames`
  // frames, then lifted: a frame runs after each.
  void Drag(Vec2 from, Vec2 step, int frames);

  void RunFrames(int frames);
  void RunFor(double seconds);
  // Runs frames until the predicate holds (checked before each frame); false on time-out.
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

 private:
  std::unique_ptr<test::TempFolder> ownDataDir_;  // none when the test gave a folder
  std::string dataDir_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TapResult> lastTap_;
};

}  // namespace rr
