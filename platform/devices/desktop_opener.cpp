/*
 * Starts xdg-open on a target in a separate process, or passes the argument vector to a
 * replacement launcher when one is set. Open looks the launcher up on every call, so a change made
 * by SetLauncher applies from the next call.
 */
#include "platform/devices/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace rr {

namespace {
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (w && *w);
}

bool Spawn(const std::vector<std::string>& argv) {
  if (!HasDisplay()) {
    Log::Info("no display: " + argv[0] + " is not started");
    return false;
  }
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which must stay unchanged until posix_spawnp returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    Log::Error(argv[0] + " could not be started");
    return false;
  }
  // Reaped off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True means the process started; its exit status is collected and dropped.
  return true;
}
}  // namespace

DesktopOpener::Launcher& DesktopOpener::Current() {
  static Launcher launcher;
  return launcher;
}

void DesktopOpener::SetLauncher(Launcher launcher) { Current() = std::move(launcher); }

bool DesktopOpener::Open(const std::string& target) {
  std::vector<std::string> argv = {"xdg-open", target};
  if (const Launcher& l = Current()) return l(argv);
  return Spawn(argv);
}

}  // namespace rr
