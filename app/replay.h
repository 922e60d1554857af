#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.h"

namespace rr {

class Engine;

// One line of a replay file (docs/replays.md).
struct ReplayCommand {
  enum class Kind { Tap, Wait, WaitFor, WaitView, Check, Screenshot, Quit, Game };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string arg;                // node path, view name or file name
  std::string text;               // check: the expected text
  std::vector<std::string> args;  // game: the command's arguments
  double seconds = 0;             // wait: how long; waitfor / waitview: the time-out
  int code = 0;                   // quit
};

struct ReplayScript {
  std::string file;  // for "file:line" in errors
  std::vector<ReplayCommand> commands;
};

constexpr double kReplayDefaultTimeout = 10;

// Nothing, with *error as "file:line: why", at the first line that is not a command.
std::optional<ReplayScript> ParseReplay(std::string_view text, const std::string& fileName, std::string* error);
std::optional<ReplayScript> LoadReplay(const std::string& path, std::string* error);

// The text a node shows: its Text, or its InputField's text; nothing when it shows none.
std::optional<std::string> NodeText(const Node* node);

// What a replay reaches outside the scene graph; an empty hook makes its command fail clearly.
struct ReplayHooks {
  std::function<bool(std::string_view viewName)> viewOpen;
  // Writes the last rendered frame as a PNG; false with *error on failure.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
};

// Plays a script against a running engine. Call BeforeFrame before every frame: it runs
// commands until one has to wait for frames to pass (a tap takes effect in the next frame).
class ReplayRunner {
 public:
  enum class State { Running, Finished, Failed };
  ReplayRunner(ReplayScript script, ReplayHooks hooks);

  State BeforeFrame(Engine& engine);
  State GetState() const { return state_; }
  int ExitCode() const { return exitCode_; }           // quit's code once finished
  const std::string& Error() const { return error_; }  // "file:line: why" once failed
  std::string Where() const;                           // "file:line" of the current command

 private:
  // true: the command is done, go on; false: wait for the next frame (or failed).
  bool Run(Engine& engine, const ReplayCommand& c);
  void Fail(const ReplayCommand& c, const std::string& why);

  ReplayScript script_;
  ReplayHooks hooks_;
  State state_ = State::Running;
  size_t pc_ = 0;
  int exitCode_ = 0;
  std::string error_;
  bool started_ = false;  // the current command has begun waiting
  double startTime_ = 0;
  std::shared_ptr<std::optional<TapResult>> tap_;
};

}  // namespace rr
