#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/core/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

struct PrefStoreOptions {
  // How long the open waits for another holder of the database before giving up.
  int busyTimeoutMs = 2000;
  // How long a write waits for another holder before keeping the value in memory instead (a
  // write runs inside a frame: this is the most it may hold the frame up).
  int writeWaitMs = 5;
  // false: a write is in the operating system once it returns, so it survives the game being
  // killed (kill -9, a crash) but the last writes may be lost if the machine loses power.
  // true: every write also waits for the disk (synchronous=FULL), at the cost of one flush each.
  bool flushEachWrite = false;
};

// The device preference store: int, float and string values by key, typed like a phone's
// store. A key holds one type at a time; reading it as another type gives the caller's
// default, and setting it with another type replaces it. Every write is committed to
// "prefs.db" (SQLite, write-ahead log) before it returns. Reads come from an in-memory copy
// that every write keeps in step, so this store must be the only writer of its file: Open
// takes a kernel lock (flock on "prefs.db.lock") that a second copy of the game meets, and
// the kernel lets go of it when the process ends in any way, kill -9 included.
//
// While another program holds the database (a backup, the sqlite3 shell), or the file is
// read-only, a write cannot be committed: the value is kept in memory (reads see it at once),
// the write returns false, one line says so, and CommitPending — called by the engine at the
// end of every frame through PrefStoreCommits — saves the kept values as soon as the
// database takes them. Main thread only.
class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The store of the running game, opened by the program at start with the data folder.
  static PrefStore& Instance();

  // Opens (or creates) folder/prefs.db. A file that is not a database or fails its check
  // (cut short, damaged) is renamed to prefs.db.corrupt-<yyyymmdd-hhmmss> with one error
  // line, and a fresh store is started. A read-only file is kept and read; writes are then
  // kept in memory for the run (one line). False, with one error line and the file left as it
  // is, when another copy of the game has the folder, when another program holds the
  // database past the timeout (its values cannot be read), or when no store can be made.
  bool Open(const std::string& folder);
  bool Open(const std::string& folder, const PrefStoreOptions& options);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // True once the value is committed; false, with one error line, when it could not be saved
  // (the previous value then stays, in memory and on disk).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes kept in memory because the database was held; CommitPending tries to save them
  // without waiting and says true when nothing is left to save.
  size_t PendingCount() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
  bool CommitPending();

  // Groups the writes that follow into one: they reach the file together at Commit, or not at
  // all when Rollback runs or the game dies first (reads see them at once). One group at a
  // time; DeleteAll is refused inside one. A group the database cannot take at Commit because
  // another program holds it is kept whole with the other kept changes.
  bool BeginTransaction();
  bool CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const { return inTransaction_; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  enum class OpenFault { None, Unusable, Busy, ReadOnly, Failed };
  OpenFault TryOpen(const PrefStoreOptions& options, std::string* reason);
  bool LoadAll(std::string* reason);
  bool Write(std::string_view key, const Value& value);
  bool Delete(std::string_view key);
  // SQLITE_DONE, or the result code of the failed step.
  int Run(sqlite3_stmt* statement);
  bool WriteNow(std::string_view key, const Value* value);
  // The in-memory copy of a written key, changed in place when the key is there already.
  void Remember(std::string_view key, const Value& value);
  void Keep(std::string_view key, const Value* value, int rc);
  void SayHeld(int rc) const;
  void Finalize();
  bool TakeFolderLock(const std::string& folder);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string path_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  // Kept in memory until the database takes them: key -> value, or nothing for a delete.
  std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> pending_;
  bool pendingDeleteAll_ = false;
  // The open group: its changes (nothing for a delete), and each key's value before it.
  bool inTransaction_ = false;
  std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> staged_;
  std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> undo_;
  void Stage(std::string_view key, const Value* value);
  bool readOnly_ = false;
  int writeWaitMs_ = 5;
  int lockFd_ = -1;
};

// Calls PrefStore::Instance().CommitPending() at the end of each frame while writes wait.
class PrefStoreCommits : public EngineService {
 public:
  void OnPhase(FramePhase phase, Engine& engine) override;
};

}  // namespace rr
