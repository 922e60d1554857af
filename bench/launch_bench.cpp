// Start-up as a player feels it: from starting the program to its first frame in a window, on
// an X server of the benchmark's own (Xvfb). Each repetition is one launch into a fresh data
// folder; read the median. RR_LAUNCH_COMPARE=/path/to/another/runway-rivals measures that
// build too, in the same run, for a side-by-side figure (it must print the same first-frame line).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string& Display() {
  static rr::testing::Xvfb server;
  static std::string display = [] {
    if (server.Start("1080x1920x24")) return std::string();
    return server.Display();
  }();
  return display;
}

// Seconds from spawning the program until it says its first frame is on the screen; negative
// when it never does within 20 s.
double LaunchToFirstFrame(const std::string& program) {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("rr_launch_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  rr::testing::Child game;
  int err = -1;
  Clock::time_point start = Clock::now();
  if (!game.Start({program, "--seconds", "30", "--data-dir", data.string()}, "/dev/null", &err)) return -1;
  std::string seen;
  double took = -1;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    pollfd p{err, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(err, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, size_t(n));
    if (seen.find("window: first frame shown") != std::string::npos) {
      took = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
  }
  close(err);
  game.Stop();
  std::filesystem::remove_all(data);
  return took;
}

void Launch(benchmark::State& state, const std::string& program) {
  if (Display().empty()) {
    state.SkipWithError("Xvfb cannot start");
    return;
  }
  setenv("DISPLAY", Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  for (auto _ : state) {
    double seconds = LaunchToFirstFrame(program);
    if (seconds < 0) {
      state.SkipWithError(("no first frame from " + program).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_LaunchToFirstWindowFrame(benchmark::State& state) { Launch(state, RR_GAME_PROGRAM); }
BENCHMARK(BM_LaunchToFirstWindowFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(12);

void BM_LaunchToFirstWindowFrameCompared(benchmark::State& state) {
  const char* other = std::getenv("RR_LAUNCH_COMPARE");
  if (!other || !*other) {
    state.SkipWithError("set RR_LAUNCH_COMPARE to another build's runway-rivals to compare");
    return;
  }
  Launch(state, other);
}
BENCHMARK(BM_LaunchToFirstWindowFrameCompared)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(12);

}  // namespace
