#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// The file system as the game sees it: one persistent data folder, whole-file reads and
// atomic whole-file writes, and the guards that keep outside names inside their folder.
class Files {
 public:
  // $XDG_DATA_HOME/<the program's folder name>, or ~/.local/share/<...> when that is unset or
  // relative (see AppIdentity).
  static std::string DefaultDataFolder();
  // Creates the folder (empty means the default) and proves it can be written; on success it
  // becomes DataFolder(). On failure: one error line, false, and DataFolder() is unchanged.
  static bool PrepareDataFolder(const std::string& folder);
  // Empty until a folder is prepared: nothing may be written then.
  static const std::string& DataFolder();
  // Back to no data folder (a test that runs as a program without one).
  static void ForgetDataFolder();

  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards. Failure logs one line.
  static bool MakeDirs(const std::string& path);
  // Nothing when the file is missing, unreadable, not a regular file (a FIFO or a device would
  // block the reader or never end) or longer than maxBytes; `error` (if given) then says why.
  static std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr,
                                             size_t maxBytes = SIZE_MAX);
  // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
  // reader sees the old whole file or the new whole file, never a part. Failure logs one line,
  // leaves the old file as it was and returns false.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  static bool RemoveFile(const std::string& path);

  // One path component made from a name that came from outside (a table, the network, the
  // store): no "/", "\", NUL or control bytes, no ".." and no leading ".", never empty, at
  // most kMaxFileNameBytes bytes. Distinct names stay distinct: unsafe bytes become %XX, and a
  // name that is cut short ends in a hash of the whole name.
  static constexpr size_t kMaxFileNameBytes = 120;
  static std::string SafeFileName(std::string_view outsideName);
  // folder + "/" + relativePath when the path stays inside the folder (it may name a sub-folder
  // such as "Pics/a.png"); nothing, with one error line, when it is empty, absolute, holds a NUL
  // or climbs out through "..".
  static std::optional<std::string> JoinInside(const std::string& folder, std::string_view relativePath);
  // The same for a file about to be written where others may have put links: the real
  // location (every symlink that exists along the path followed) must lie inside the real
  // folder, and control bytes are refused. Nothing, with the reason in `why`, otherwise.
  static std::optional<std::string> ResolveInside(const std::string& folder, std::string_view relativePath,
                                                  std::string* why);
};

}  // namespace rr
