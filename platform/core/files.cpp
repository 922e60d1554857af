/*
 * Wraps POSIX calls and std::filesystem into whole-file operations that report failure through
 * their return values. PrepareDataFolder has to succeed before DataFolder() gives a path, which is
 * held in one string for the whole process. An atomic write goes through WriteAll, fsync, rename
 * and SyncFolder, in that order. Outside names have three guards: SafeFileName rewrites a name
 * into a single component, JoinInside judges only the text of a relative path, and ResolveInside
 * follows the links on disk.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/app_identity.h"
#include "platform/core/log.h"

namespace rr {
namespace {

std::string& CurrentDataFolder() {
  static std::string folder;
  return folder;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Outside text shown in a log line: printable, one line, not too long.
std::string Printable(std::string_view text) {
  // Counts input bytes, before escaping: a newline uses one of the 160 and is shown as the four
  // characters \x0A.
  constexpr size_t kMaxShown = 160;
  std::string out;
  for (unsigned char c : text.substr(0, kMaxShown)) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kMaxShown) out += "...";
  return out;
}

std::string ParentOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, which open() would refuse; "." is the folder
  // it lies in.
  return parent.empty() ? std::string(".") : parent.string();
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller to
// read.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A rename is only durable once the folder that holds the name is flushed too.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: by now the rename has taken place, so a failure here is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Unsigned arithmetic wraps, which the mixing relies on. SafeFileName puts the result into file
// names, so other constants would give long names a different file.
uint64_t Fnv1a64(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// '%' is escaped because it starts an escape: "a/b" becomes "a%2Fb", while a name that already
// reads "a%2Fb" becomes "a%252Fb".
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%'; }

}  // namespace

std::string Files::DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
      // An unset or empty HOME falls back to the user database, then to the working directory. The
      // text belongs to getpwuid's own storage, so it is copied into base straight away.
      const passwd* pw = ::getpwuid(::getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    base = std::string(home ? home : ".") + "/.local/share";
  }
  const std::string& name = CurrentAppIdentity().dataFolderName;
  return base + "/" + (name.empty() ? std::string("app") : name);
}

bool Files::PrepareDataFolder(const std::string& requested) {
  std::string folder = requested.empty() ? DefaultDataFolder() : requested;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  // The absolute path keeps its meaning if the working directory changes later. Normalising leaves
  // a trailing slash ("/a/b/../c/" gives "/a/c/"), which the loop below strips, stopping at a lone
  // "/".
  if (!ec) folder = absolute.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

  std::filesystem::create_directories(folder, ec);
  if (ec || !IsDirectory(folder)) {
    Log::Error("data folder " + folder + " cannot be created: " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  // Creating a folder can succeed where writing in it does not (read-only mount, foreign owner).
  std::string probe = folder + "/.write-probe-" + std::to_string(::getpid());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("data folder " + folder + " cannot be written: " + ErrnoText(errno));
    return false;
  }
  bool wrote = WriteAll(fd, "ok");
  // Saved now, because close() and unlink() may overwrite errno.
  int writeErr = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) {
    Log::Error("data folder " + folder + " cannot be written: " + ErrnoText(writeErr));
    return false;
  }
  CurrentDataFolder() = folder;
  return true;
}

const std::string& Files::DataFolder() { return CurrentDataFolder(); }

void Files::ForgetDataFolder() { CurrentDataFolder().clear(); }

bool Files::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::MakeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !IsDirectory(path)) {
    Log::Error("folder " + path + " cannot be created: " + (ec ? ec.message() : "a file is in the way"));
    return false;
  }
  return true;
}

std::optional<std::string> Files::ReadFile(const std::string& path, std::string* error, size_t maxBytes) {
  // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = path + ": " + ErrnoText(errno);
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  // Asks the open descriptor, not the path, so the check and the read concern the same file even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + ": not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  // Closes the descriptor, so the caller has to return at once.
  auto tooLarge = [&] {
    if (error) *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  };
  if (uint64_t(st.st_size) > maxBytes) return tooLarge();
  // The size is only a hint for the buffer: some files, such as those in /proc, report 0 and still
  // have content, so the loop reads to the end.
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = path + ": " + ErrnoText(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (out.size() + size_t(n) > maxBytes) return tooLarge();  // grew while being read
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // The pid separates processes and the counter separates calls within one, so two writers of the
  // same path do not share a temporary file.
  std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + path + ": " + ErrnoText(errno));
    return false;
  }
  // The bytes must reach the disk before the rename; otherwise a crash could leave the new name on
  // an incomplete file.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  // close() can report a delayed write error. It counts only if nothing failed earlier, so err
  // keeps the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("cannot write " + path + ": " + ErrnoText(err));
    return false;
  }
  SyncFolder(ParentOf(path));
  return true;
}

bool Files::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string Files::SafeFileName(std::string_view name) {
  // No other name gives a lone "%", since an escape has two digits after it; the name "%" itself
  // becomes "%25".
  if (name.empty()) return "%";
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    // A dot is escaped at the start (no hidden files, no "." or "..") and after a dot (no "..").
    bool dotHazard = c == '.' && (out.empty() || out.back() == '.');
    // Thus ".." gives "%2E." and "a..b" gives "a.%2Eb".
    if (NeedsEscape(c) || dotHazard) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (out.size() <= kMaxFileNameBytes) return out;

  char hash[24];
  std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(Fnv1a64(name)));
  // '~' and 16 digits take 17 bytes, so the cut starts at 103. A '%' at index 102 or 101 would
  // lose digits, so the cut moves back onto it. out[cut] is the first byte dropped; while it is a
  // UTF-8 continuation byte, the cut moves back to the start of that character.
  size_t cut = kMaxFileNameBytes - std::strlen(hash);
  // Never end inside a %XX escape or a UTF-8 sequence.
  if (cut >= 1 && out[cut - 1] == '%')
    cut -= 1;
  else if (cut >= 2 && out[cut - 2] == '%')
    cut -= 2;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  return out + hash;
}

std::optional<std::string> Files::JoinInside(const std::string& folder, std::string_view relativePath) {
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    Log::Error("refused the path \"" + Printable(relativePath) + "\" inside " + folder + ": " + why);
    return std::nullopt;
  };
  if (folder.empty()) return refuse("no folder was given");
  if (relativePath.empty()) return refuse("it is empty");
  if (relativePath.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte");
  if (relativePath.front() == '/') return refuse("it is absolute");

  std::string joined;
  size_t start = 0;
  while (start <= relativePath.size()) {
    size_t end = relativePath.find('/', start);
    if (end == std::string_view::npos) end = relativePath.size();
    std::string_view part = relativePath.substr(start, end - start);
    // Refused wherever it stands, even in "a/../b", which would end up inside the folder.
    if (part == "..") return refuse("it leaves its folder");
    // Empty and "." parts vanish, so "a//./b" joins as "a/b", and "./" leaves nothing and is
    // refused below.
    if (!part.empty() && part != ".") {
      if (!joined.empty()) joined += '/';
      joined += part;
    }
    start = end + 1;
  }
  if (joined.empty()) return refuse("it names no file");
  std::string base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + joined;
}

// The folder must already exist, and why must not be null: it is written without a test.
std::optional<std::string> Files::ResolveInside(const std::string& folder, std::string_view relativePath,
                                                std::string* why) {
  namespace fs = std::filesystem;
  for (unsigned char c : relativePath)
    if (c < 0x20 || c == 0x7f) {
      *why = "it holds a control byte";
      return std::nullopt;
    }
  if (relativePath.empty() || relativePath.front() == '/') {
    *why = "it must be a relative path";
    return std::nullopt;
  }
  std::error_code ec;
  // Resolved first, so that the comparison below is between two paths free of links.
  fs::path base = fs::canonical(folder, ec);
  if (ec) {
    *why = "the folder " + folder + " cannot be resolved";
    return std::nullopt;
  }
  fs::path wanted = base / fs::path(std::string(relativePath));
  // A link to a place that does not exist yet could be followed once the file is written.
  if (fs::is_symlink(fs::symlink_status(wanted, ec)) && !fs::exists(wanted, ec)) {
    *why = "it leads outside " + folder + " (a link to nowhere)";
    return std::nullopt;
  }
  // Resolves the part that exists and keeps the rest, so a file not yet written is accepted.
  fs::path real = fs::weakly_canonical(wanted, ec);
  // With base /d, a real path /d/x/y gives "x/y", /e gives "../e" and /d itself gives "."; the
  // last two are refused.
  fs::path inside = ec ? fs::path() : real.lexically_relative(base);
  if (ec || inside.empty() || *inside.begin() == ".." || inside == ".") {
    *why = "it leads outside " + folder;
    return std::nullopt;
  }
  return real.string();
}

}  // namespace rr
