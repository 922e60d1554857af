#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

struct PrefStoreOptions {
  // How long an open or a write waits for another holder of the database before giving up.
  int busyTimeoutMs = 2000;
  // false: a write is in the operating system once it returns, so it survives the game being
  // killed (kill -9, a crash) but the last writes may be lost if the machine loses power.
  // true: every write also waits for the disk (synchronous=FULL), at the cost of one flush each.
  bool flushEachWrite = false;
};

// The device preference store: int, float and string values by key, typed like a phone's
// store. A key holds one type at a time; reading it as another type gives the caller's
// default, and setting it with another type replaces it. Every write is committed to
// "prefs.db" (SQLite, write-ahead log) before it returns. Reads come from an in-memory copy
// that every write keeps in step, so this store must be the only writer of its file.
// Main thread only.
class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The store of the running game, opened by the program at start with the data folder.
  static PrefStore& Instance();

  // Opens (or creates) folder/prefs.db. A file that cannot be used (not a database, cut short,
  // damaged, locked by someone else past the timeout) is renamed to
  // prefs.db.corrupt-<yyyymmdd-hhmmss> with one error line, and a fresh store is started.
  // False, with one error line, only when no store can be opened at all.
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

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  bool TryOpen(const PrefStoreOptions& options, std::string* reason);
  bool LoadAll(std::string* reason);
  bool Write(std::string_view key, const Value& value);
  bool Step(sqlite3_stmt* statement, std::string_view what);
  void Finalize();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string path_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace rr
