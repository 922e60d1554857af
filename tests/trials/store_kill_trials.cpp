// Kills programs that use the preference store with SIGKILL at random moments, hundreds of
// times over one growing store, and checks after every kill that nothing the store said it
// saved is gone and that the store still opens as it is.
//
//   store_kill_trials [--writers N] [--startups N] [--seed N] [--folder DIR]
//
// Writer trials: a child opens the store and writes as fast as it can, reporting through a
// pipe each write that returned true (or, while another program holds the database, each
// kept write once CommitPending saved it). Every fourth trial another process holds the
// database (BEGIN IMMEDIATE) for part of the child's life. Half the trials are killed at a
// random moment from the fork (inside the open too); the other half first wait for the
// child's first saved write, then check that a second copy is refused, then kill.
// Start-up trials: a child opens the store and counts one more start, as the game does, and
// is killed at a random moment of that.
// Exit code 0 when no write was lost, no store was damaged or moved aside, and every second
// copy was refused.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/pref_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Totals {
  int writerKills = 0;
  int heldKills = 0;
  int startupKills = 0;
  long savedWrites = 0;
  long lostWrites = 0;
  int damagedStores = 0;
  int refusedCopies = 0;
  int admittedCopies = 0;
  int childFaults = 0;
};

std::string Key(char kind, int trial, int i) {
  return std::string(1, kind) + std::to_string(trial) + "." + std::to_string(i);
}

void SayFault(const std::string& text) { std::fprintf(stderr, "store trials: %s\n", text.c_str()); }

// Reads every report left in the pipe (the child is gone, so this ends).
void DrainReports(int fd, std::vector<int>* into) {
  int v;
  while (read(fd, &v, sizeof v) == static_cast<ssize_t>(sizeof v)) into->push_back(v);
}

// One report, or false after timeoutMs.
bool ReadReport(int fd, int timeoutMs, int* v) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) != 1) return false;
  return read(fd, v, sizeof *v) == static_cast<ssize_t>(sizeof *v);
}

void Report(int fd, int v) {
  if (write(fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(4);
}

[[noreturn]] void RunWriter(const std::string& folder, int trial, int fd) {
  rr::Log::SetEcho(false);
  rr::PrefStore store;
  if (!store.Open(folder)) _exit(2);
  std::vector<int> waiting;  // write sets kept in memory, not yet saved
  for (int i = 0;; ++i) {
    // Every write is tried, even after one was kept.
    bool saved = store.SetInt(Key('i', trial, i), i);
    saved &= store.SetFloat(Key('f', trial, i), static_cast<float>(i) * 0.5f);
    saved &= store.SetString(Key('s', trial, i), "value " + std::to_string(i));
    if (!waiting.empty() && (store.PendingCount() == 0 || store.CommitPending())) {
      for (int w : waiting) Report(fd, w);
      waiting.clear();
    }
    if (saved)
      Report(fd, i);
    else
      waiting.push_back(i);
  }
}

[[noreturn]] void RunStartup(const std::string& folder, int fd) {
  rr::Log::SetEcho(false);
  rr::PrefStore store;
  if (!store.Open(folder)) _exit(2);
  int starts = store.GetInt("enter_count", 0) + 1;
  if (!store.SetInt("enter_count", starts)) _exit(3);
  Report(fd, starts);
  for (int i = 0;; ++i)
    store.SetString("last_start_note", "start " + std::to_string(starts) + " step " + std::to_string(i));
}

// Holds the database the way another program would (a backup, the sqlite3 shell) until
// released through its pipe or killed.
[[noreturn]] void RunHolder(const std::string& path, int readyFd, int releaseFd) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
  sqlite3_busy_timeout(db, 5000);
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
  Report(readyFd, 1);
  char c;
  while (read(releaseFd, &c, 1) < 0 && errno == EINTR) {
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  _exit(0);
}

int MicrosSince(Clock::time_point at) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - at).count());
}

void Pause(int micros) { std::this_thread::sleep_for(std::chrono::microseconds(micros)); }

bool KillAndReap(pid_t child, int* status) {
  kill(child, SIGKILL);
  return waitpid(child, status, 0) == child;
}

// The store as a later start meets it: the kernel lock is free, it opens without a line (a
// moved-aside store says so in one), SQLite finds nothing wrong in it, and nothing is beside it.
bool StoreIsWhole(const std::string& folder, rr::PrefStore* store) {
  rr::LogCapture log;
  bool opened = store->Open(folder);
  if (!opened || !log.Lines().empty()) {
    SayFault("the store did not open cleanly: " + (log.Lines().empty() ? std::string("no line") : log.Dump()));
    return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      SayFault("a store was moved aside: " + entry.path().filename().string());
      return false;
    }
  }
  return true;
}

bool IntegrityOk(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  if (verdict != "ok") SayFault("integrity_check: " + (verdict.empty() ? std::string("no answer") : verdict));
  return verdict == "ok";
}

long LostWritesOf(const rr::PrefStore& store, int trial, const std::vector<int>& saved) {
  long lost = 0;
  for (int i : saved) {
    bool whole = store.GetInt(Key('i', trial, i), -1) == i &&
                 store.GetFloat(Key('f', trial, i), -1.f) == static_cast<float>(i) * 0.5f &&
                 store.GetString(Key('s', trial, i), "") == "value " + std::to_string(i);
    if (!whole) {
      if (lost == 0) SayFault("trial " + std::to_string(trial) + ": saved write set " + std::to_string(i) + " is gone");
      ++lost;
    }
  }
  return lost;
}

int ArgValue(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int writers = ArgValue(argc, argv, "--writers", 420);
  const int startups = ArgValue(argc, argv, "--startups", 300);
  const int seed = ArgValue(argc, argv, "--seed", 1);
  std::string folder;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--folder") == 0) folder = argv[i + 1];
  const bool ownFolder = folder.empty();
  if (ownFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-store-trials-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("store trials: mkdtemp");
      return 2;
    }
    folder = pattern;
  }
  std::filesystem::create_directories(folder);
  const std::string db = folder + "/prefs.db";
  rr::Log::SetEcho(false);
  signal(SIGPIPE, SIG_IGN);
  std::mt19937 rng(static_cast<unsigned>(seed));
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  Totals t;
  std::vector<std::vector<int>> savedByTrial(static_cast<size_t>(writers));
  {
    rr::PrefStore first;  // the database exists before anything holds it
    if (!first.Open(folder)) return 2;
  }

  int openMicros = 0;  // how long the last open took
  for (int trial = 0; trial < writers; ++trial) {
    const bool held = trial % 4 == 3;
    const bool fromFork = trial % 2 == 0;
    int holderReady[2] = {-1, -1}, holderRelease[2] = {-1, -1};
    pid_t holder = -1;
    if (held) {
      if (pipe(holderReady) != 0 || pipe(holderRelease) != 0) return 2;
      holder = fork();
      if (holder == 0) {
        close(holderReady[0]);
        close(holderRelease[1]);
        RunHolder(db, holderReady[1], holderRelease[0]);
      }
      close(holderReady[1]);
      close(holderRelease[0]);
      int ready = 0;
      if (!ReadReport(holderReady[0], 10000, &ready)) {
        SayFault("the holder did not take the database");
        return 2;
      }
    }
    int reports[2];
    if (pipe(reports) != 0) return 2;
    const auto forkedAt = Clock::now();
    pid_t child = fork();
    if (child == 0) {
      close(reports[0]);
      RunWriter(folder, trial, reports[1]);
    }
    close(reports[1]);
    std::vector<int>& saved = savedByTrial[static_cast<size_t>(trial)];
    if (!fromFork) {
      int first = 0;
      if (held) {
        // Nothing is saved while the database is held: let it go after a moment.
        Pause(uniform(0, 20000));
        if (write(holderRelease[1], "x", 1) != 1) return 2;
      }
      if (!ReadReport(reports[0], 10000, &first)) {
        SayFault("trial " + std::to_string(trial) + ": the writer saved nothing in 10 s");
        ++t.childFaults;
      } else {
        saved.push_back(first);
        rr::PrefStore second;
        if (second.Open(folder)) {
          ++t.admittedCopies;
          SayFault("trial " + std::to_string(trial) + ": a second copy opened the store");
        } else {
          ++t.refusedCopies;
        }
      }
      Pause(uniform(0, 30000));
    } else {
      // The open reads the whole store, which grows: the window covers it and 30 ms of writes.
      const int killAt = uniform(0, openMicros + 30000);
      if (held) {
        Pause(uniform(0, killAt));
        if (write(holderRelease[1], "x", 1) != 1) return 2;
      }
      std::this_thread::sleep_until(forkedAt + std::chrono::microseconds(killAt));
    }
    int status = 0;
    KillAndReap(child, &status);
    DrainReports(reports[0], &saved);
    close(reports[0]);
    if (!WIFSIGNALED(status)) {
      SayFault("trial " + std::to_string(trial) + ": the writer ended by itself, status " + std::to_string(status));
      ++t.childFaults;
    }
    if (held) {
      int hs = 0;
      if (write(holderRelease[1], "x", 1) != 1) {  // already released: it has ended by itself
      }
      close(holderRelease[1]);
      waitpid(holder, &hs, 0);
      close(holderReady[0]);
      ++t.heldKills;
    }
    ++t.writerKills;
    t.savedWrites += static_cast<long>(saved.size());

    rr::PrefStore store;
    const auto openedAt = Clock::now();
    bool whole = StoreIsWhole(folder, &store);
    openMicros = MicrosSince(openedAt);
    if (whole) t.lostWrites += LostWritesOf(store, trial, saved);
    store.Close();
    if (!whole || !IntegrityOk(db)) ++t.damagedStores;
  }

  // Start-up kills: how long a start takes here, then kills spread over twice that.
  int startMicros = 0;
  int counted = 0;
  {
    rr::PrefStore store;
    if (!StoreIsWhole(folder, &store)) return 1;
    counted = store.GetInt("enter_count", 0);
  }
  for (int probe = 0; probe < 3; ++probe) {
    int reports[2];
    if (pipe(reports) != 0) return 2;
    auto at = Clock::now();
    pid_t child = fork();
    if (child == 0) {
      close(reports[0]);
      RunStartup(folder, reports[1]);
    }
    close(reports[1]);
    int starts = 0;
    bool got = ReadReport(reports[0], 30000, &starts);
    startMicros = std::max(startMicros, MicrosSince(at));
    int status = 0;
    KillAndReap(child, &status);
    close(reports[0]);
    if (!got || starts != counted + 1) {
      SayFault("a start did not count itself: " + std::to_string(starts) + " after " + std::to_string(counted));
      return 1;
    }
    counted = starts;
  }
  int reachedCount = 0;
  for (int trial = 0; trial < startups; ++trial) {
    int reports[2];
    if (pipe(reports) != 0) return 2;
    const int killAt = uniform(0, 2 * startMicros);
    const auto forkedAt = Clock::now();
    pid_t child = fork();
    if (child == 0) {
      close(reports[0]);
      RunStartup(folder, reports[1]);
    }
    close(reports[1]);
    std::this_thread::sleep_until(forkedAt + std::chrono::microseconds(killAt));
    int status = 0;
    KillAndReap(child, &status);
    std::vector<int> said;
    DrainReports(reports[0], &said);
    close(reports[0]);
    ++t.startupKills;
    if (!said.empty()) {
      ++reachedCount;
      ++t.savedWrites;
    }
    rr::PrefStore store;
    bool whole = StoreIsWhole(folder, &store);
    if (whole) {
      // A start that said it counted itself is there; one killed before saying so may or
      // may not have reached the file, but nothing goes back.
      int now = store.GetInt("enter_count", -1);
      int least = said.empty() ? counted : said.back();
      if (now < least || now > counted + 1) {
        SayFault("start-up trial " + std::to_string(trial) + ": enter_count " + std::to_string(now) + ", expected " +
                 std::to_string(least) + (said.empty() ? " or one more" : ""));
        ++t.lostWrites;
      }
      counted = std::max(counted, now);
    }
    store.Close();
    if (!whole || !IntegrityOk(db)) ++t.damagedStores;
  }

  // Last, every write any trial was told was saved, all at once.
  {
    rr::PrefStore store;
    if (StoreIsWhole(folder, &store)) {
      long lost = 0;
      for (int trial = 0; trial < writers; ++trial)
        lost += LostWritesOf(store, trial, savedByTrial[static_cast<size_t>(trial)]);
      if (lost > 0) SayFault("at the end " + std::to_string(lost) + " saved write set(s) are gone");
      t.lostWrites = std::max(t.lostWrites, lost);
    } else {
      ++t.damagedStores;
    }
  }
  std::printf(
      "store trials (seed %d, %s): %d writer kills (%d while another program held the store), %d start-up kills "
      "(%d after the start was counted; a start takes %d us); %ld saved write sets (3 values each), %ld lost; "
      "%d damaged or moved-aside "
      "stores; second copies: %d refused, %d let in; %d writer faults\n",
      seed, folder.c_str(), t.writerKills, t.heldKills, t.startupKills, reachedCount, startMicros, t.savedWrites,
      t.lostWrites, t.damagedStores, t.refusedCopies, t.admittedCopies, t.childFaults);
  if (ownFolder) std::filesystem::remove_all(folder);
  bool clean = t.lostWrites == 0 && t.damagedStores == 0 && t.admittedCopies == 0 && t.childFaults == 0;
  return clean ? 0 : 1;
}
