/*
 * Takes a run from the command line to its exit code. RunApp checks the options, prepares the data
 * folder, log file, preference store, settings and random seed, then builds an Engine with a
 * window or null backend and starts the game on it. RunWindowed or RunHeadless then drives the
 * frames, one on measured time and the other on a fixed step. Both give a replay its turn before a
 * frame, then test for a quit and the limit, and only then step the engine. The engine lives in an
 * inner block so that it is gone before the store and log close.
 */
#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "app/game_start.h"
#include "app/options.h"
#include "app/replay.h"
#include "platform/core/audio.h"
#include "platform/backends/backend.h"
#include "platform/core/capture.h"
#include "platform/core/app_version.h"
#include "platform/core/engine.h"
#include "platform/core/app_identity.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/input_queue.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"

namespace rr {
namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" alone means no display.
bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

// A replay names its screenshots; they stay inside the working folder.
ReplayHooks MakeReplayHooks() {
  ReplayHooks hooks;
  hooks.viewOpen = ViewOpenQuery();
  // The hook writes to error without a null test, so callers must pass a string. ReplayRunner
  // does, and puts the text into its failure message.
  hooks.screenshot = [](const std::string& name, std::string* error) {
    // Resolved through symlinks: a link such as out -> /etc must not carry the file outside.
    std::string why;
    std::optional<std::string> path = Files::ResolveInside(".", name, &why);
    if (!path) {
      *error = "the file must be a relative path inside the working folder (" + why + ")";
      return false;
    }
    if (CaptureScreenshot(*path)) return true;
    *error = "the capture failed";
    return false;
  };
  return hooks;
}

// A build whose generators have not run (only the program was built) would log every picture
// and sound it misses; one line says what is missing and which command makes it.
void ExplainMissingGeneratedAssets(Resources& resources) {
  std::vector<std::string> missing = Resources::MissingGeneratedKinds(RR_GEN_DIR);
  if (missing.empty()) return;
  std::string kinds;
  // The last kind is joined with "and", the ones between with commas: three kinds read "a, b and
  // c", two read "a and b".
  for (size_t i = 0; i < missing.size(); ++i)
    kinds += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  std::string buildDir = std::filesystem::path(RR_GEN_DIR).parent_path().string();
  Log::Error("runway-rivals: the generated " + kinds + " of this build are missing (" + std::string(RR_GEN_DIR) +
             "); make them with: cmake --build " + buildDir + " --target rr_assets");
  auto has = [&](const char* kind) { return std::find(missing.begin(), missing.end(), kind) != missing.end(); };
  // The model girl counts as a picture here, so either kind missing sets the picture flag.
  resources.SetMissingPicturesExplained(has("pictures") || has("the model girl"));
  resources.SetMissingSoundsExplained(has("sounds"));
}

// Rounds up, so a run covers at least the time asked for: 0.51 s is 30.6 frames and gives 31. The
// 1e-6 absorbs division error, which could otherwise turn an exact 30 frames into 31, and the
// lower bound makes a tiny time still run one frame.
int64_t FramesFor(double seconds) {
  return std::max<int64_t>(1, int64_t(std::ceil(seconds / kHeadlessFrameSeconds - 1e-6)));
}

}  // namespace

int RunHeadless(Engine& engine, std::optional<int64_t> frames, ReplayRunner* replay, const std::string& frameLog) {
  // Owning the file here closes it on each return path below, including the early failures.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(frameLog.empty() ? nullptr : std::fopen(frameLog.c_str(), "w"),
                                                      [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  // A frame log that cannot be opened is reported, but the run goes on without it.
  if (!frameLog.empty() && !log) Log::Error("runway-rivals: cannot write the frame log " + frameLog);
  // At the top of the loop, frame equals the number of steps already made. With a limit of 3,
  // frames 0, 1 and 2 are stepped and the fourth pass stops.
  for (int64_t frame = 0;; ++frame) {
    if (replay) {
      // The replay runs before the limit is tested, so one whose last command completes right at
      // the limit still counts as finished.
      ReplayRunner::State s = replay->BeforeFrame(engine);
      if (s == ReplayRunner::State::Failed) return kExitFailure;
      // With a frame limit, a finished replay does not end the run; the game keeps stepping up to
      // the limit.
      if (s == ReplayRunner::State::Finished && !frames) break;
    }
    if (engine.QuitRequested()) break;
    if (frames && frame >= *frames) {
      if (replay && replay->GetState() == ReplayRunner::State::Running) {
        Log::Error(replay->Where() + ": the run ended after " + std::to_string(*frames) +
                   " frames, before the replay did");
        return kExitFailure;
      }
      break;
    }
    // Settled before the timer starts, so waiting for background work is not counted in the
    // frame's logged time.
    engine.SettleBackgroundWork();
    auto begin = std::chrono::steady_clock::now();
    engine.Step(kHeadlessFrameSeconds);
    if (log)
      std::fprintf(log.get(), "%lld %.3f\n", static_cast<long long>(frame),
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  return engine.ExitCode();
}

int RunWindowed(Engine& engine, std::optional<double> seconds, ReplayRunner* replay) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // The lambda holds its own copy of start, so it stays valid in the engine after this function
  // returns.
  engine.SetRealtimeSource([start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
  Clock::time_point last = start;
  while (true) {
    if (replay) {
      ReplayRunner::State s = replay->BeforeFrame(engine);
      if (s == ReplayRunner::State::Failed) return kExitFailure;
      if (s == ReplayRunner::State::Finished && !seconds) break;
    }
    if (engine.QuitRequested()) break;
    // The limit is held against the engine's unscaled time, not against the clock read in this
    // loop.
    if (seconds && engine.GetTime().unscaledTime >= *seconds) break;
    Clock::time_point now = Clock::now();
    // After a stall of 2 s the game advances by 0.1 s only. Because last then moves to now, the
    // other 1.9 s are dropped rather than caught up in later frames.
    double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    engine.Step(dt);
    // Keep to the target frame rate when the renderer does not wait for the display.
    int fps = std::max(1, engine.GetTime().targetFrameRate);
    // The wait counts from the start of the frame, so the step's own time is part of it: at 60
    // frames per second a 5 ms step leaves about 11.7 ms. A frame that overran does not sleep. The
    // lower bound on fps keeps the division valid for a target of zero or less.
    std::this_thread::sleep_until(
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  return engine.ExitCode();
}

int RunApp(const std::vector<std::string>& args) {
  std::string error;
  std::optional<AppOptions> parsed = ParseCommandLine(args, &error);
  if (!parsed) {
    Log::Error("runway-rivals: " + error + " (--help lists the options)");
    return kExitUsage;
  }
  const AppOptions& o = *parsed;
  // Help and version return before the data folder, log or store is touched.
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return kExitOk;
  }
  if (o.version) {
    Settings build;  // the build's own product name, before any player or command-line layer
    build.ApplyFile(std::string(RR_SOURCE_ASSETS_DIR) + "/" + std::string(Settings::kBuildFileName), true);
    std::printf("%s %.*s\n", build.ProductName().c_str(), int(ApplicationVersion().size()),
                ApplicationVersion().data());
    return kExitOk;
  }

  // The built-in demo plays a first start in a store of its own, removed when the run ends, so
  // it neither depends on nor changes a player's progress.
  std::string dataDir = o.dataDir;
  std::filesystem::path demoStore;
  // An explicit data folder, script or length, or --headless, rules out the temporary store. If
  // mkdtemp fails, dataDir stays empty, which stands for the default folder.
  if (dataDir.empty() && !o.headless && !HasDisplay() && o.script.empty() && !o.frames && !o.seconds) {
    std::string pattern = (std::filesystem::temp_directory_path() / "runway-rivals-demo-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dataDir = (demoStore = made).string();
  }
  // Declared before closeAtEnd and so destroyed after it: the folder goes only once the store and
  // log in it are closed. The path is empty unless a demo store was made, so a folder given by
  // --data-dir is not removed.
  struct RemoveDemoStore {
    const std::filesystem::path& path;
    ~RemoveDemoStore() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } removeDemoStore{demoStore};
  if (!Files::PrepareDataFolder(dataDir)) return kExitFailure;
  std::string logPath = Files::DataFolder() + "/" + CurrentAppIdentity().logFileName;
  if (!Log::OpenFile(logPath)) Log::Error("runway-rivals: cannot open the log file " + logPath);
  // Covers each return from here on. The store closes first, so the log file is still open while
  // it does.
  struct CloseAtEnd {
    ~CloseAtEnd() {
      PrefStore::Instance().Close();
      Log::CloseFile();
    }
  } closeAtEnd;
  if (!PrefStore::Instance().Open(Files::DataFolder())) return kExitFailure;

  // A replay is parsed before the engine exists, so a mistake in the script ends the run without
  // opening a window.
  std::optional<ReplayScript> script;
  if (!o.script.empty()) {
    script = LoadReplay(o.script, &error);
    if (!script) {
      Log::Error(error);
      return kExitFailure;
    }
  }

  Settings& settings = Settings::Current();
  // The order sets up layers: settings files first, then the --set pairs in command-line order,
  // then --lang.
  settings.Load(RR_SOURCE_ASSETS_DIR, Files::DataFolder(), {});
  for (const auto& [key, value] : o.settings) settings.Set(key, value);
  if (!o.lang.empty()) settings.Set("language_override", o.lang, "--lang");

  // Presence decides, not the value, so --seed 0 is honoured. The seed is logged below so that a
  // run can be repeated with --seed.
  uint64_t seed = o.seed ? *o.seed : std::random_device{}();
  Random::Seed(seed);
  Log::Info("runway-rivals: seed " + std::to_string(seed));

  int code = kExitOk;
  {
    Engine engine;
    if (o.now) engine.Clock().Set(*o.now);
    engine.Get<InputQueue>();
    engine.Get<InputRouter>();

    // The extra root has to be in place before PrefetchFirstScreen, which already loads through
    // Resources.
    if (std::string extra = settings.GetString("assets_dir"); !extra.empty())
      engine.Get<Resources>().AddRootFirst(extra);
    ExplainMissingGeneratedAssets(engine.Get<Resources>());
    bool wantWindow = !o.headless && HasDisplay();
    if (wantWindow) PrefetchFirstScreen(engine);
    std::unique_ptr<Backend> backend;
    if (!o.headless) {
      if (!wantWindow)
        Log::Info("runway-rivals: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
      else if (!(backend = CreateBackend(BackendKind::Window)))
        Log::Info("runway-rivals: the window did not open; running headless");
    }
    // Reached without a backend in three cases: --headless, no display, or a window that did not
    // open.
    if (!backend) backend = CreateBackend(BackendKind::Null);
    // Read before the move below, which leaves backend null.
    bool windowed = backend->Kind() == BackendKind::Window;
    engine.Install<Backend>(std::move(backend));
    // Without a window the frames run on the virtual clock; the wall clock runs with it from
    // now on, so a timed step on the wall clock (a countdown) takes as many frames as it says.
    if (!windowed && !o.now) engine.Clock().Set(WallClock().Now());
    if (windowed) engine.Get<AudioEngine>().OpenOutput();  // headless runs keep the silent device

    // The plain command without a display plays the built-in demo, screenshots and all.
    if (!windowed && !o.headless && !script && !o.frames && !o.seconds) {
      std::string demoError;
      std::string demoPath = std::string(RR_SOURCE_ASSETS_DIR) + "/Replays/demo.replay";
      // A demo that cannot be loaded is not fatal: without a script the run falls back to the
      // default number of frames.
      script = LoadReplay(demoPath, &demoError);
      if (script)
        Log::Info("runway-rivals: playing the demo " + demoPath + "; screenshots go to out/");
      else
        Log::Error(demoError);
    }
    std::optional<ReplayRunner> replay;
    if (script) replay.emplace(std::move(*script), MakeReplayHooks());
    // Points into the local optional, which therefore has to outlive the frame loop; null means
    // that no replay drives the run.
    ReplayRunner* runner = replay ? &*replay : nullptr;

    StartGame(engine);
    if (windowed) {
      // The windowed loop knows only a time limit, so --frames 600 becomes 10 s.
      code =
          RunWindowed(engine, o.frames ? std::optional<double>(*o.frames * kHeadlessFrameSeconds) : o.seconds, runner);
    } else {
      std::optional<int64_t> frames = o.frames;
      if (o.seconds) frames = FramesFor(*o.seconds);
      // With a replay and no length the limit stays empty and the replay's end stops the run. With
      // neither, 600 frames are run, 10 s of game time.
      if (!frames && !runner) frames = kDefaultHeadlessFrames;
      code = RunHeadless(engine, frames, runner, o.frameLog);
    }

    // Taken while the engine still exists, and even after a failed run. A failed capture changes
    // only a code of 0, so a replay's "quit 3" still returns 3.
    if (!o.screenshot.empty() && !CaptureScreenshot(o.screenshot)) {
      Log::Error("--screenshot " + o.screenshot + ": the capture failed");
      if (code == kExitOk) code = kExitFailure;
    }
  }
  return code;
}

int RunApp(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunApp(args);
}

}  // namespace rr
