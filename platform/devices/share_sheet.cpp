/*
 * Copies a file into the shared folder under the data folder, then opens that folder on the
 * desktop. Each step that fails ends the call with no path.
 */
#include "platform/devices/share_sheet.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/devices/desktop_opener.h"

namespace rr {

std::optional<std::string> ShareSheet::ShareFile(const std::string& path) {
  if (Files::DataFolder().empty()) {
    Log::Error("share: no data folder to share into");
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> bytes = Files::ReadFile(path, &error);
  if (!bytes) {
    Log::Error("share: cannot read " + path + ": " + error);
    return std::nullopt;
  }
  const std::string folder = Files::DataFolder() + "/" + kFolder;
  if (!Files::MakeDirs(folder)) return std::nullopt;
  // Only the last path component is kept, so sources with the same file name map to the same copy
  // path.
  const std::string copy = folder + "/" + Files::SafeFileName(std::filesystem::path(path).filename().string());
  if (!Files::WriteFileAtomic(copy, *bytes)) return std::nullopt;
  Log::Info("share: " + copy);
  // The result is ignored: the share counts as done once the copy exists.
  DesktopOpener::Open(folder);
  return copy;
}

}  // namespace rr
