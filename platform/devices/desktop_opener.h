#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rr {

// Opens a web address or a folder with the desktop's opener (xdg-open), started directly with
// an argument vector: the target is one argument and never passes through a shell. Without a
// display nothing is started and the call says so in the log.
class DesktopOpener {
 public:
  // argv[0] is the program; true when it was started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static bool Open(const std::string& target);
  // Tests see the argument vector instead of starting a program; nullptr restores the default.
  static void SetLauncher(Launcher launcher);

 private:
  static Launcher& Current();
};

}  // namespace rr
