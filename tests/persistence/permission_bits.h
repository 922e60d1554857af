#pragma once
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace rr::testing {

// Makes file permission bits hold for the calling thread even when it runs as root (CI does),
// so a write-protected file or folder refuses the test as it refuses a player. While alive,
// the thread's effective capabilities lack CAP_DAC_OVERRIDE, root's right to write whatever it
// likes; capabilities belong to a thread, and the permitted set keeps this one, so the
// destructor gives it back. For anyone but root it does nothing.
class PermissionBitsHold {
 public:
  PermissionBitsHold() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionBitsHold() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsHold(const PermissionBitsHold&) = delete;
  PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

  // Whether a write-protected file in folder really refuses this thread a write: tried on a
  // probe file, which is removed again. A test that needs the refusal skips when it is false.
  static bool HoldIn(const std::string& folder) {
    std::string probe = folder + "/.permission-probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0444);
    if (fd < 0) return false;
    ::close(fd);
    ::chmod(probe.c_str(), 0444);
    fd = ::open(probe.c_str(), O_WRONLY | O_CLOEXEC);
    bool refused = fd < 0;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return refused;
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool lowered_ = false;
};

}  // namespace rr::testing
