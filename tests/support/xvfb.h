#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace rr::testing {

// A child process started from an argument vector (never through a shell).
struct Child {
  pid_t pid = -1;
  // stdoutFile: where its output goes (empty: ours). stderrPipe: when given, its stderr goes
  // into a pipe whose reading end is returned there.
  bool Start(const std::vector<std::string>& args, const std::string& stdoutFile = "", int* stderrPipe = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (stderrPipe && pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutFile.empty())
      posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (stderrPipe) {
      posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
      posix_spawn_file_actions_addclose(&actions, fds[0]);
    }
    bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (stderrPipe) {
      close(fds[1]);
      if (ok)
        *stderrPipe = fds[0];
      else
        close(fds[0]);
    }
    if (!ok) pid = -1;
    return ok;
  }
  // The exit code once it has ended, or nothing while it runs.
  std::optional<int> Poll() {
    int status = 0;
    if (pid < 0) return -1;
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  void Stop() {
    if (pid < 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Child() { Stop(); }
};

// An X server of its own on the first free display number, stopped with the object.
class Xvfb {
 public:
  // Nothing, or the reason it cannot start.
  std::optional<std::string> Start(const std::string& screen = "1400x1400x24") {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    bool started = server_.Start(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    if (!started) {
      close(fds[0]);
      return "Xvfb is not installed (scripts/packages.txt lists xvfb)";
    }
    std::string number;
    char c = 0;
    // Xvfb writes the display number and a newline once it accepts clients.
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      server_.Stop();
      return "Xvfb did not start";
    }
    display_ = ":" + number;
    return std::nullopt;
  }
  const std::string& Display() const { return display_; }

 private:
  Child server_;
  std::string display_;
};

}  // namespace rr::testing
