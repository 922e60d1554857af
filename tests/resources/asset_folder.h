#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace rr::testing {

// A fresh asset root of the test's own, removed at the end.
class AssetFolder {
 public:
  const std::filesystem::path& Path() const { return path_; }

  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
    std::filesystem::path file = path_ / std::filesystem::path(std::u8string(relative.begin(), relative.end()));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
  }

  // The first 24 bytes of a PNG (signature and IHDR size) are all the loader reads.
  std::filesystem::path WritePng(std::string_view relative, uint32_t w, uint32_t h) const {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
      for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);
    return Write(relative, b);
  }

 private:
  test::TempFolder folder_{"assets"};
  std::filesystem::path path_ = folder_.Path();
};

}  // namespace rr::testing
