#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/capture.h"

namespace rr {

// Captures the screen as it is now. The pictures go to $RR_SCREENSHOT_DIR when set (the docs'
// screenshots are made that way), otherwise to the temporary folder.
inline void Screenshot(const std::string& name) {
  const char* dir = std::getenv("RR_SCREENSHOT_DIR");
  std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  std::string path = (folder / (name + ".png")).string();
  ASSERT_TRUE(CaptureScreenshot(path)) << path;
  EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
}

}  // namespace rr
