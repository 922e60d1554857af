#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rr {

class Engine;
class ReplayRunner;

constexpr double kHeadlessFrameSeconds = 1.0 / 60;
// A headless run with neither a length nor a script lasts this long.
constexpr int64_t kDefaultHeadlessFrames = 600;

// Exit codes of the program besides a replay's "quit CODE".
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a replay failed, the data folder or a screenshot could not be written
constexpr int kExitUsage = 2;    // the command line is wrong

// Steps a virtual clock at exactly 1/60 s per frame, as fast as the CPU allows, until the frame
// limit, a quit request, or (without a limit) the end of the replay. Returns the exit code.
// With `frameLog`, each frame's main-thread time is written there, "<frame> <ms>" a line.
int RunHeadless(Engine& engine, std::optional<int64_t> frames, ReplayRunner* replay, const std::string& frameLog = "");
// Steps with real time (dt clamped to 0.1 s) until quit, the time limit or the end of the replay.
int RunWindowed(Engine& engine, std::optional<double> seconds, ReplayRunner* replay);

// The whole program: arguments without the program name; returns the exit code.
int RunApp(const std::vector<std::string>& args);
int RunApp(int argc, char** argv);

}  // namespace rr
