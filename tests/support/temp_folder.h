#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace rr::test {

// A fresh folder of the test's own under the system temp folder ("rr-<name>-XXXXXX"), removed
// with everything in it at the end, also when the test took its write permission away. Folders
// of tests that run at the same time never meet.
class TempFolder {
 public:
  explicit TempFolder(std::string_view name = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("rr-" + std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()))
      path_ = pattern;
    else
      ADD_FAILURE() << "cannot create a temporary folder like " << pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace rr::test
