#pragma once
#include <optional>
#include <string>

namespace rr {

// The stand-in for the phone's share sheet: on a desktop the file is copied into the data
// folder's "shared" folder and that folder is shown in the file manager (when there is a display).
class ShareSheet {
 public:
  static constexpr const char* kFolder = "shared";
  // The copy's path; nothing (one error line) when the file cannot be read or copied.
  static std::optional<std::string> ShareFile(const std::string& path);
};

}  // namespace rr
