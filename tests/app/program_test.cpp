/*
 * Runs the whole program in-process through RunApp and checks what a caller would see: the exit
 * code, the error lines, and the files left behind. Runs that write data get a temporary folder,
 * so no test touches a real player's store. LogCapture collects the log lines of the runs made
 * while it lives. One test skips RunApp and drives RunHeadless on its own engine, to count frames
 * exactly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/app.h"
#include "support/temp_folder.h"
#include "platform/core/app_version.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace rr;
using rr::test::TempFolder;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Sets or clears an environment variable for one test, and puts it back.
class EnvVar {
 public:
  // A null value unsets the variable. The old value is copied into a string, because the pointer
  // from getenv may stop being valid once the variable is changed.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is unset again, rather than left empty. The name is kept as a
  // bare pointer, so it must outlive this object; a literal does.
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(Program, ExitCodes) {
  TempFolder dir;
  WriteAll(dir / "quit.replay", "wait 0.1\nquit 7\n");
  WriteAll(dir / "fail.replay", "wait 0.1\ncheck Nowhere/title Hello\n");
  WriteAll(dir / "bad.replay", "tap a\nfly away\n");
  WriteAll(dir / "long.replay", "wait 5\n");
  WriteAll(dir / "short.replay", "wait 0.1\n");
  // The cases share one data folder, so later runs also open a store that earlier runs have used.
  std::string data = dir / "data";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* line;  // the one error line the run must write ("" = none asked for)
  };
  // An exit code from "quit 7" is passed through as it is. In the last case 60 frames are 1 second
  // at 60 per second, while the replay waits 5, so the frame limit is reached first and that
  // counts as a failure.
  const Case cases[] = {
      {{"--help"}, kExitOk, ""},
      {{"--headless", "--frames", "5"}, kExitOk, ""},
      {{"--headless", "--seconds", "0.5"}, kExitOk, ""},
      {{"--bogus"}, kExitUsage, "unknown option '--bogus'"},
      {{"--headless", "--seconds", "soon"}, kExitUsage, "--seconds needs a positive number"},
      {{"--headless", "--script", dir / "quit.replay"}, 7, ""},
      {{"--headless", "--script", dir / "short.replay"}, kExitOk, ""},
      {{"--headless", "--script", dir / "fail.replay"},
       kExitFailure,
       "fail.replay:2: check Nowhere/title: no such node"},
      {{"--headless", "--script", dir / "bad.replay"}, kExitFailure, "bad.replay:2: unknown command 'fly'"},
      {{"--headless", "--script", dir / "missing.replay"}, kExitFailure, "cannot read the replay"},
      {{"--headless", "--frames", "60", "--script", dir / "long.replay"}, kExitFailure, "before the replay did"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data});
    SCOPED_TRACE(::testing::PrintToString(args));
    LogCapture log;
    EXPECT_EQ(RunApp(args), c.code) << log.Dump();
    // For a case with an empty line, only the exit code is checked.
    if (*c.line) {
      EXPECT_EQ(log.Count(c.line, LogLevel::Error), 1) << log.Dump();
    }
  }
}

// Headless time advances by a fixed 1/60 s per frame whatever the real clock does, so 90 frames
// are 1.5 s. The second run continues on the same engine: a delay of 0.5 s is 30 frames, which
// brings the count to 120, far short of the 600 allowed.
TEST(Program, HeadlessStepsExactFrames) {
  Engine engine;
  EXPECT_EQ(RunHeadless(engine, 90, nullptr), kExitOk);
  EXPECT_EQ(engine.GetTime().frameCount, 90);
  EXPECT_NEAR(engine.GetTime().unscaledTime, 1.5, 1e-9);
  EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 1.0f / 60);
  engine.GetScheduler().Delay({}, 0.5, [&] { engine.RequestQuit(4); });
  EXPECT_EQ(RunHeadless(engine, 600, nullptr), 4);  // a quit ends the run early with its code
  EXPECT_EQ(engine.GetTime().frameCount, 90 + 30);
}

TEST(Program, UnwritableDataFolderIsOneErrorAndTouchesNothing) {
  TempFolder dir;
  WriteAll(dir / "saved", "the player's progress");
  LogCapture log;
  // "saved" is a plain file, so no folder can be made below it, whatever rights the test runs
  // with.
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--data-dir", dir / "saved/sub"}), kExitFailure);
  EXPECT_EQ(log.Count("", LogLevel::Error), 1) << log.Dump();
  EXPECT_EQ(ReadAll(dir / "saved"), "the player's progress");
}

TEST(Program, LogFileAndStoreLiveInTheDataFolder) {
  TempFolder dir;
  ASSERT_EQ(RunApp({"--headless", "--frames", "3", "--seed", "77", "--data-dir", dir.Path()}), kExitOk);
  // The two seeds serve as marks for the two runs: finding 77 again after the second run shows
  // that the log was not started afresh.
  EXPECT_NE(ReadAll(dir / "runway-rivals.log").find("seed 77"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  // A second run appends to the same log.
  ASSERT_EQ(RunApp({"--headless", "--frames", "3", "--seed", "78", "--data-dir", dir.Path()}), kExitOk);
  std::string log = ReadAll(dir / "runway-rivals.log");
  EXPECT_NE(log.find("seed 77"), std::string::npos);
  EXPECT_NE(log.find("seed 78"), std::string::npos);
}

TEST(Program, WithoutADisplayThePlainCommandRunsHeadless) {
  TempFolder dir;
  // Both variables have to be unset, as either one could point to a display. They get their old
  // values back when the test ends.
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  LogCapture log;
  EXPECT_EQ(RunApp({"--frames", "2", "--data-dir", dir.Path()}), kExitOk);
  EXPECT_TRUE(log.Has("no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless")) << log.Dump();
}

TEST(Program, ScreenshotIsAPicture) {
  TempFolder dir;
  std::string png = dir / "last.png";
  ASSERT_EQ(RunApp({"--headless", "--frames", "2", "--data-dir", dir / "data", "--screenshot", png}), kExitOk);
  std::string bytes = ReadAll(png);
  ASSERT_GT(bytes.size(), 8u);
  // A PNG file starts with one non-text byte and then the letters "PNG", hence the offset of 1.
  // The size is asserted first because substr throws when the start lies past the end.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // A file that cannot be written fails the run rather than passing in silence.
  WriteAll(dir / "plain", "not a folder");
  LogCapture log;
  // "plain" is a file, so "plain/x.png" cannot be created.
  EXPECT_EQ(RunApp({"--headless", "--frames", "2", "--data-dir", dir / "data", "--screenshot", dir / "plain/x.png"}),
            kExitFailure);
  EXPECT_TRUE(log.Has("--screenshot")) << log.Dump();
}

TEST(Program, ThePlainCommandWithoutADisplayPlaysTheDemoAndWritesItsScreenshots) {
  TempFolder dir;
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  std::filesystem::path before = std::filesystem::current_path();
  // The demo writes its pictures to "out" under the current folder, so the test moves into the
  // temporary one for the run.
  std::filesystem::current_path(dir.Path());
  LogCapture log;
  int code = RunApp({"--data-dir", dir / "data"});
  // Moved back before any check, so a failed ASSERT cannot leave the later tests in a folder that
  // has been removed.
  std::filesystem::current_path(before);
  EXPECT_EQ(code, kExitOk) << log.Dump();
  EXPECT_TRUE(log.Has("playing the demo"));
  std::string bytes = ReadAll(dir / "out/demo-01-loading.png");
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(Program, VersionPrintsTheProductNameAndTheVersionEventsCarry) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunApp({"--version"}), kExitOk);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "RunwayRivals " + std::string(ApplicationVersion()) + "\n");
  // regex_match must cover the whole text, so "1.2" or "1.2.3b" would fail.
  EXPECT_TRUE(std::regex_match(std::string(ApplicationVersion()), std::regex(R"(\d+\.\d+\.\d+)")));
  LogCapture log;
  EXPECT_EQ(RunApp({"--version=2"}), kExitUsage);
  EXPECT_EQ(log.Count("--version takes no value", LogLevel::Error), 1);
}
