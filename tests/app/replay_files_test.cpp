/*
 * Plays the replay files directly inside one folder (subfolders are not entered) and expects each
 * to exit with success; the fixed seed keeps the runs alike.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "support/temp_folder.h"
#include "platform/core/log.h"

using namespace rr;

// Every replay under tests/replays plays through the program, each in a fresh data folder.
TEST(ReplayFiles, EveryFilePlaysToTheEnd) {
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RR_TESTS_DIR "/replays")) {
    if (entry.path().extension() != ".replay") continue;
    SCOPED_TRACE(entry.path().filename().string());
    rr::test::TempFolder data;
    LogCapture log;
    EXPECT_EQ(RunApp({"--headless", "--seed", "1", "--data-dir", data.Path(), "--script", entry.path().string()}),
              kExitOk)
        << log.Dump();
    ++played;
  }
  // Without this count an empty folder would pass with nothing played.
  EXPECT_GT(played, 0) << "no replay files under " RR_TESTS_DIR "/replays";
}
