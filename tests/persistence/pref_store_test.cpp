/*
 * Exercises PrefStore against real SQLite files in temporary folders. Fixture tests write, then
 * close and reopen the store so that reads come from disk and not from memory. The open tests
 * first prepare a folder whose prefs.db is damaged, protected, locked or in use, then check the
 * result of Open, the log lines, and whether the old file was kept or moved aside. The last tests
 * fork a child that opens the store, follow its progress over a pipe and end it with SIGKILL.
 */
#include "platform/core/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "permission_bits.h"
#include "support/temp_folder.h"

namespace rr {
namespace {

using test::TempFolder;

// Names of the entries moved aside in folder, files and directories alike. SQLite's side files are
// left out, so one moved store counts once even if its journal went with it. Directory order is
// unspecified, hence the sort.
std::vector<std::string> CorruptCopies(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.rfind("prefs.db.corrupt-", 0) == 0 && !journal) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test an open store in a folder of its own. Members are destroyed in reverse order, so
// store_ must stay declared after tmp_: the store then goes away before its folder is deleted.
class PrefStoreTest : public ::testing::Test {
 protected:
  // Drops what the store holds in memory, so later reads show what reached the file. A failed
  // ASSERT here leaves only this helper; the calling test runs on.
  void Reopen() {
    store_.Close();
    ASSERT_TRUE(store_.Open(tmp_.Path()));
  }
  void SetUp() override { ASSERT_TRUE(store_.Open(tmp_.Path())); }

  TempFolder tmp_;
  PrefStore store_;
};

TEST_F(PrefStoreTest, EachKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  ASSERT_TRUE(store_.SetInt("Cash", 250));
  ASSERT_TRUE(store_.SetFloat("Amazon", 1.5f));
  ASSERT_TRUE(store_.SetString("Name", "Mia"));
  // The first pass reads the values just set, the second reads them after the Reopen at the end of
  // the first. The defaults differ from the stored values, so a fallback can't pass for a hit.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    EXPECT_EQ(store_.GetInt("Cash", -1), 250);
    EXPECT_EQ(store_.GetFloat("Cash", -1.f), -1.f);
    EXPECT_EQ(store_.GetString("Cash", "d"), "d");
    EXPECT_EQ(store_.GetFloat("Amazon", -1.f), 1.5f);
    EXPECT_EQ(store_.GetInt("Amazon", -1), -1);
    EXPECT_EQ(store_.GetString("Amazon", "d"), "d");
    EXPECT_EQ(store_.GetString("Name", "d"), "Mia");
    EXPECT_EQ(store_.GetInt("Name", -1), -1);
    EXPECT_EQ(store_.GetFloat("Name", -1.f), -1.f);
    EXPECT_EQ(store_.GetInt("Missing", 7), 7);
    EXPECT_FALSE(store_.HasKey("Missing"));
    Reopen();
  }
}

// A key has one value whatever its type: after int, string and float writes only the last is left,
// and the getters for the earlier types fall back to their defaults.
TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheValue) {
  ASSERT_TRUE(store_.SetInt("k", 5));
  ASSERT_TRUE(store_.SetString("k", "five"));
  Reopen();
  EXPECT_EQ(store_.GetInt("k", -1), -1);
  EXPECT_EQ(store_.GetString("k"), "five");
  ASSERT_TRUE(store_.SetFloat("k", 5.f));
  Reopen();
  EXPECT_EQ(store_.GetString("k", "none"), "none");
  EXPECT_EQ(store_.GetFloat("k"), 5.f);
}

TEST_F(PrefStoreTest, ValuesAndKeysSurviveReopeningExactly) {
  // The explicit length keeps the NUL and the b after it; built from the literal alone, the string
  // would end at "a".
  const std::string nulInside("a\0b", 3);
  // Used as key and as value, this text would end the statement early if it were pasted into SQL
  // instead of bound.
  const std::string injection = "x'); DROP TABLE prefs; --";
  // Larger than the biggest page SQLite allows (65536 bytes), so the value has to span several
  // pages.
  const std::string big(200000, 'q');
  ASSERT_TRUE(store_.SetInt("min", INT_MIN));
  ASSERT_TRUE(store_.SetInt("max", INT_MAX));
  ASSERT_TRUE(store_.SetFloat("tenth", 0.1f));
  ASSERT_TRUE(store_.SetFloat("negzero", -0.0f));
  ASSERT_TRUE(store_.SetFloat("inf", std::numeric_limits<float>::infinity()));
  // SQLite turns a NaN bound as a double into NULL, so this is the float a plain REAL column would
  // lose.
  ASSERT_TRUE(store_.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(store_.SetString("empty", ""));
  ASSERT_TRUE(store_.SetString("unicode", "连衣裙 ✨"));
  ASSERT_TRUE(store_.SetString("nul", nulInside));
  ASSERT_TRUE(store_.SetString(injection, injection));
  ASSERT_TRUE(store_.SetString("big", big));
  ASSERT_TRUE(store_.SetInt(nulInside, 3));
  Reopen();
  EXPECT_EQ(store_.GetInt("min"), INT_MIN);
  EXPECT_EQ(store_.GetInt("max"), INT_MAX);
  EXPECT_EQ(store_.GetFloat("tenth"), 0.1f);
  // -0.0f equals 0.0f, so only the sign bit tells them apart. The default of 1 has that bit clear,
  // so a missing key fails here too.
  EXPECT_TRUE(std::signbit(store_.GetFloat("negzero", 1.f)));
  EXPECT_EQ(store_.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store_.GetFloat("nan")));
  EXPECT_TRUE(store_.HasKey("empty"));
  // An empty string is a stored value, not a missing one, so the default must not replace it.
  EXPECT_EQ(store_.GetString("empty", "default"), "");
  EXPECT_EQ(store_.GetString("unicode"), "连衣裙 ✨");
  EXPECT_EQ(store_.GetString("nul"), nulInside);
  EXPECT_EQ(store_.GetString(injection), injection);
  EXPECT_EQ(store_.GetString("big"), big);
  EXPECT_EQ(store_.GetInt(nulInside), 3);
  EXPECT_EQ(store_.GetInt("a", -1), -1) << "a key with a NUL must not be cut at it";
}

TEST_F(PrefStoreTest, DeletesArePersisted) {
  ASSERT_TRUE(store_.SetInt("a", 1));
  ASSERT_TRUE(store_.SetInt("b", 2));
  ASSERT_TRUE(store_.SetString("c", "3"));
  ASSERT_TRUE(store_.DeleteKey("a"));
  // Deleting a key that doesn't exist counts as success.
  EXPECT_TRUE(store_.DeleteKey("never-there"));
  // Gone at once, before any reopening.
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_EQ(store_.GetInt("a", -1), -1);
  Reopen();
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_TRUE(store_.HasKey("b"));
  ASSERT_TRUE(store_.DeleteAll());
  Reopen();
  EXPECT_FALSE(store_.HasKey("b"));
  EXPECT_FALSE(store_.HasKey("c"));
  // Reuses a key that was deleted before, to show that neither DeleteKey nor DeleteAll stops later
  // writes from being stored.
  ASSERT_TRUE(store_.SetInt("a", 9));
  Reopen();
  EXPECT_EQ(store_.GetInt("a"), 9);
}

// A second connection that takes the write lock and keeps it while alive.
class WriteLock {
 public:
  // With exclusive false, BEGIN IMMEDIATE takes the write lock while others may still read. With
  // exclusive true readers are to be shut out as well; in WAL mode BEGIN EXCLUSIVE alone doesn't
  // do that, so the locking mode is set first and the SELECT then makes the connection touch the
  // file. Callers must check ok() before relying on the lock.
  WriteLock(const std::string& path, bool exclusive) {
    sqlite3_open(path.c_str(), &db_);
    if (exclusive) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    ok_ = sqlite3_exec(db_, exclusive ? "BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;" : "BEGIN IMMEDIATE",
                       nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Closing the connection rolls back its open transaction, so destroying the object also frees
  // the lock.
  ~WriteLock() { sqlite3_close_v2(db_); }
  // Ends the transaction but keeps the connection open. This frees a lock taken with exclusive
  // false; in EXCLUSIVE locking mode SQLite keeps its file locks after a rollback, and only
  // closing the connection lets go.
  void Release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
  bool ok() const { return ok_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// Another program holds the write lock: writes wait only a moment, are kept in memory (reads
// see them), and are saved once the lock is gone; nothing is lost or moved.
TEST_F(PrefStoreTest, WritesWhileAnotherProgramHoldsTheStoreAreKeptThenSaved) {
  ASSERT_TRUE(store_.SetInt("Cash", 10));
  ASSERT_TRUE(store_.SetString("name", "Ava"));
  auto lock = std::make_unique<WriteLock>(store_.Path(), false);
  ASSERT_TRUE(lock->ok());
  {
    LogCapture log;
    // False means not saved yet; the value is still taken, as the reads below show.
    EXPECT_FALSE(store_.SetInt("Cash", 20));
    EXPECT_FALSE(store_.SetInt("Cash", 30));
    EXPECT_FALSE(store_.DeleteKey("name"));
    EXPECT_FALSE(store_.SetFloat("speed", 1.5f));
    // Four writes fail but one line is logged: the store reports the lock once, not per write.
    EXPECT_EQ(log.Count("held by another program", LogLevel::Error), 1) << log.Dump();
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
  }
  EXPECT_EQ(store_.GetInt("Cash"), 30);
  EXPECT_FALSE(store_.HasKey("name"));
  // Pending changes are counted per key: the two writes to Cash collapse into the last one, which
  // with the deleted name and the new speed makes three.
  EXPECT_EQ(store_.PendingCount(), 3u);
  EXPECT_FALSE(store_.CommitPending()) << "still held";
  lock->Release();
  LogCapture log;
  EXPECT_TRUE(store_.CommitPending());
  EXPECT_EQ(store_.PendingCount(), 0u);
  EXPECT_EQ(log.Count("free again; 3 kept change(s) saved"), 1) << log.Dump();
  EXPECT_TRUE(store_.SetInt("Cash", 40)) << "writes are synchronous again";
  lock.reset();
  Reopen();
  EXPECT_EQ(store_.GetInt("Cash"), 40);
  EXPECT_FALSE(store_.HasKey("name"));
  EXPECT_EQ(store_.GetFloat("speed"), 1.5f);
  // A locked store must not be mistaken for a broken one and moved aside.
  EXPECT_TRUE(CorruptCopies(tmp_.Path()).empty());
}

TEST_F(PrefStoreTest, TheEngineSavesKeptWritesAtTheEndOfAFrame) {
  // SetUp opened store_ on this folder. It is closed so that the singleton can take the folder
  // over, and reopened only after the singleton has been closed.
  store_.Close();
  ASSERT_TRUE(PrefStore::Instance().Open(tmp_.Path()));
  Engine engine;
  engine.Get<PrefStoreCommits>();
  auto lock = std::make_unique<WriteLock>(PrefStore::Instance().Path(), false);
  ASSERT_TRUE(lock->ok());
  EXPECT_FALSE(PrefStore::Instance().SetInt("enter_count", 4));
  // The lock is still held during this frame, so the commit fails and the change must stay pending
  // for the next one.
  engine.Step(1.0 / 60);
  EXPECT_EQ(PrefStore::Instance().PendingCount(), 1u);
  lock.reset();
  engine.Step(1.0 / 60);
  EXPECT_EQ(PrefStore::Instance().PendingCount(), 0u);
  // The singleton outlives the test, so it must let go of the folder before tmp_ deletes it.
  PrefStore::Instance().Close();
  Reopen();
  EXPECT_EQ(store_.GetInt("enter_count"), 4);
}

TEST(PrefStoreOpen, ClosedStoreReadsDefaultsAndRefusesWrites) {
  PrefStore store;
  LogCapture log;
  EXPECT_EQ(store.GetInt("Cash", 3), 3);
  EXPECT_FALSE(store.SetInt("Cash", 4));
  EXPECT_FALSE(store.DeleteAll());
  // The two refused writes log one error each; the read falls back to its default without a
  // message.
  EXPECT_EQ(log.Count("not open", LogLevel::Error), 2);
}

TEST(PrefStoreOpen, FolderThatCannotHoldAStoreIsOneErrorAndNothingMoves) {
  TempFolder tmp;
  // A regular file stands where the store's folder should be, so no database can be created below
  // it.
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "file", "x"));
  PrefStore store;
  LogCapture log;
  EXPECT_FALSE(store.Open(tmp / "file"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
  EXPECT_EQ(log.Count("cannot be created", LogLevel::Error), 1) << log.Dump();
  EXPECT_EQ(Files::ReadFile(tmp / "file"), "x");
}

// Fills a store in folder with the given number of 100-byte values and returns the database file's
// bytes, or an empty string if it can't be opened or read. Folder must not be the one under test,
// since this leaves its own prefs.db there.
std::string RealDatabaseBytes(const std::string& folder, int values) {
  PrefStore store;
  if (!store.Open(folder)) return {};
  for (int i = 0; i < values; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  // Must come before the read: while the store is open, recent writes may still sit in a journal
  // file beside prefs.db.
  store.Close();
  return Files::ReadFile(folder + "/prefs.db").value_or("");
}

// The fixed seed makes every call return the same sequence, so failures repeat. Callers that need
// two different files must add something of their own.
std::string RandomBytes(size_t n) {
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Every broken file is renamed with its bytes intact, reported once, and replaced by an empty
// store that takes writes.
TEST(PrefStoreOpen, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& folder)> make;  // returns the bytes that must be kept
  };
  const Case cases[] = {
      {"random bytes", [](const std::string& f) { return RandomBytes(8192); }},
      {"text file", [](const std::string& f) { return std::string("not a database at all\n"); }},
      {"truncated to half",
       [](const std::string& f) {
         // The header survives, but it describes more pages than the file still has.
         std::string real = RealDatabaseBytes(f + "/src", 200);
         return real.substr(0, real.size() / 2);
       }},
      {"truncated inside the header",
       [](const std::string& f) { return RealDatabaseBytes(f + "/src", 5).substr(0, 60); }},
      {"damaged page",
       [](const std::string& f) {
         std::string real = RealDatabaseBytes(f + "/src", 200);
         // Overwrites bytes 4104 to 4495. With SQLite's default page size of 4096 they lie in the
         // second page, so the file header and the first page stay intact and the damage shows
         // only when that page is read.
         for (size_t i = 4096 + 8; i < 4096 + 400 && i < real.size(); ++i) real[i] = '\xAB';
         return real;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    std::filesystem::create_directories(tmp / "src");
    std::string bytes = c.make(tmp.Path());
    // RealDatabaseBytes returns nothing on failure; without this check an empty file would be
    // tested instead of a damaged one.
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(Files::WriteFileAtomic(tmp / "prefs.db", bytes));

    PrefStore store;
    LogCapture log;
    ASSERT_TRUE(store.Open(tmp.Path()));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count("moved it aside to prefs.db.corrupt-", LogLevel::Error), 1) << log.Dump();
    auto copies = CorruptCopies(tmp.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::ReadFile(tmp / copies[0]), bytes);
    // The files made from a real store held key0, so its absence shows that the new store starts
    // empty.
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_TRUE(store.SetInt("Cash", 5));
    store.Close();
    ASSERT_TRUE(store.Open(tmp.Path()));
    EXPECT_EQ(store.GetInt("Cash"), 5);
  }
}

TEST(PrefStoreOpen, FolderInPlaceOfTheFileIsMovedAside) {
  TempFolder tmp;
  // Creates prefs.db itself as a directory, with a child that shows later whether the contents
  // moved along.
  ASSERT_TRUE(Files::MakeDirs(tmp / "prefs.db/inner"));
  PrefStore store;
  LogCapture log;
  ASSERT_TRUE(store.Open(tmp.Path()));
  EXPECT_EQ(log.Count("moved it aside", LogLevel::Error), 1) << log.Dump();
  auto copies = CorruptCopies(tmp.Path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(Files::IsDirectory(tmp / (copies[0] + "/inner")));
  EXPECT_TRUE(store.SetInt("Cash", 1));
}

TEST(PrefStoreOpen, WriteProtectedFileIsKeptAndRead) {
  TempFolder tmp;
  // Must live until the end of the test: run as root without it, the chmod below would stop
  // nothing and the store would open for writing.
  testing::PermissionBitsHold asPlayer;
  ASSERT_TRUE(testing::PermissionBitsHold::HoldIn(tmp.Path())) << "a write-protected file must refuse the test";
  {
    PrefStore first;
    ASSERT_TRUE(first.Open(tmp.Path()));
    ASSERT_TRUE(first.SetInt("Cash", 40));
  }
  ASSERT_EQ(chmod((tmp / "prefs.db").c_str(), 0444), 0);
  PrefStore store;
  LogCapture log;
  ASSERT_TRUE(store.Open(tmp.Path()));
  EXPECT_EQ(log.Count("read-only", LogLevel::Error), 1) << log.Dump();
  EXPECT_EQ(store.GetInt("Cash"), 40) << "the player's values are read";
  EXPECT_FALSE(store.SetInt("Cash", 1)) << "kept in memory, not saved";
  EXPECT_EQ(store.GetInt("Cash"), 1);
  EXPECT_TRUE(CorruptCopies(tmp.Path()).empty());
  store.Close();
  // Done only after Close, so the file was still protected when the store let go of the 1 kept in
  // memory.
  ASSERT_EQ(chmod((tmp / "prefs.db").c_str(), 0644), 0);
  ASSERT_TRUE(store.Open(tmp.Path()));
  EXPECT_EQ(store.GetInt("Cash"), 40) << "the file is as the player left it";
}

TEST(PrefStoreOpen, SecondBrokenFileGetsItsOwnName) {
  TempFolder tmp;
  for (int round = 0; round < 2; ++round) {
    // RandomBytes repeats itself, so the appended digit is what makes the two files differ; the
    // last check needs that to notice one copy overwriting the other.
    ASSERT_TRUE(Files::WriteFileAtomic(tmp / "prefs.db", RandomBytes(4096) + char('0' + round)));
    PrefStore store;
    ASSERT_TRUE(store.Open(tmp.Path()));
  }
  auto copies = CorruptCopies(tmp.Path());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(Files::ReadFile(tmp / copies[0]), Files::ReadFile(tmp / copies[1]));
}

// Held by another program all through the open (locking_mode=EXCLUSIVE): its values cannot
// be read, so the store is kept as it is and the open fails with one line; nothing is moved.
TEST(PrefStoreOpen, StoreHeldPastTheTimeoutIsKeptAndTheOpenSaysSo) {
  TempFolder tmp;
  {
    PrefStore first;
    ASSERT_TRUE(first.Open(tmp.Path()));
    ASSERT_TRUE(first.SetInt("enter_count", 3));
  }
  auto lock = std::make_unique<WriteLock>(tmp / "prefs.db", true);
  ASSERT_TRUE(lock->ok());
  PrefStore store;
  {
    LogCapture log;
    // The short timeout keeps the test quick, as the lock is held throughout and waiting longer
    // can't help.
    EXPECT_FALSE(store.Open(tmp.Path(), PrefStoreOptions{.busyTimeoutMs = 50}));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count("is held by another program", LogLevel::Error), 1) << log.Dump();
  }
  EXPECT_TRUE(CorruptCopies(tmp.Path()).empty());
  lock.reset();
  // The same object is used again: a failed Open must leave it able to open later.
  ASSERT_TRUE(store.Open(tmp.Path()));
  EXPECT_EQ(store.GetInt("enter_count"), 3) << "the player's progress is still there";
}

// A second copy of the game on the same folder is refused by a kernel lock, which a killed
// copy gives back.
TEST(PrefStoreOpen, SecondCopyIsRefusedUntilTheFirstIsGoneEvenByKill9) {
  TempFolder tmp;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // Forks before this test opens any store, because an SQLite connection must not be carried
  // across a fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    PrefStore first;
    // _exit skips destructors and exit handlers; a normal exit could delete the folder the parent
    // still uses or run the test framework's cleanup twice.
    if (!first.Open(tmp.Path()) || !first.SetInt("enter_count", 1)) _exit(2);
    char c = 'y';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    // Keeps the store open and its lock held until the parent kills this process.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, the read below returns 0 if the child dies
  // early instead of blocking for good.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  PrefStore second;
  {
    LogCapture log;
    EXPECT_FALSE(second.Open(tmp.Path()));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count("in use by another copy of the game", LogLevel::Error), 1) << log.Dump();
  }
  kill(child, SIGKILL);
  int status = 0;
  // The signal is only sent by kill; waiting until the child is really gone ensures the kernel has
  // dropped its lock before the next Open.
  waitpid(child, &status, 0);
  LogCapture log;
  ASSERT_TRUE(second.Open(tmp.Path()));
  EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
  EXPECT_EQ(second.GetInt("enter_count"), 1);
}

// A child process writes as fast as it can and reports each write that returned; it is
// killed at some point, and every reported write must be there afterwards.
TEST(PrefStoreDurability, EveryReturnedWriteSurvivesKill9) {
  // killAfter is the number of reports the parent reads before it kills the child; flushEachWrite
  // is passed on to the child's store.
  struct Round {
    int killAfter;
    bool flushEachWrite;
  };
  for (Round round : {Round{1, false}, Round{300, false}, Round{1500, false}, Round{100, true}}) {
    SCOPED_TRACE(round.killAfter);
    TempFolder tmp;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      PrefStore store;
      if (!store.Open(tmp.Path(), PrefStoreOptions{.flushEachWrite = round.flushEachWrite})) _exit(2);
      for (int i = 0;; ++i) {
        std::string n = std::to_string(i);
        bool ok = store.SetInt("int" + n, i) && store.SetFloat("float" + n, i * 0.5f) &&
                  store.SetString("string" + n, "value " + n) && store.SetInt("last", i);
        if (!ok) _exit(3);
        // Sent only after all four writes of step i have returned, so a number the parent reads
        // vouches for that whole step.
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    close(acks[1]);
    int last = -1, got = 0;
    while (got < round.killAfter && read(acks[0], &last, sizeof last) == sizeof last) ++got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    // Fewer reports mean the pipe closed because the child left by itself; its exit code 2, 3 or 4
    // tells which step failed.
    ASSERT_EQ(got, round.killAfter) << "child stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore store;
    LogCapture log;
    ASSERT_TRUE(store.Open(tmp.Path()));
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
    // The child runs on between the last report read and the kill, so the store may be ahead of
    // last but never behind it.
    EXPECT_GE(store.GetInt("last", -1), last);
    // Stops at last: later steps were not confirmed to the parent and may be there only in part.
    for (int i = 0; i <= last; ++i) {
      std::string n = std::to_string(i);
      ASSERT_EQ(store.GetInt("int" + n, -1), i);
      ASSERT_EQ(store.GetFloat("float" + n, -1.f), i * 0.5f);
      ASSERT_EQ(store.GetString("string" + n), "value " + n);
    }
  }
}

}  // namespace
}  // namespace rr
