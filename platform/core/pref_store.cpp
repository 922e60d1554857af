/*
 * Keeps key/value preferences in memory and in an SQLite table. Open takes a lock file, opens and
 * checks the database and loads it into values_, from which reads are answered. A write goes to
 * SQLite first and to memory once it is committed; if the database is held or read-only, the
 * change goes to memory and to pending_, which CommitPending tries to save later in one go.
 * Changes inside a transaction are staged in memory, with undo_ to take them back, and reach
 * SQLite at CommitTransaction.
 */
#include "platform/core/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/core/datetime.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace rr {
namespace {

// Stored in the "type" column; the value column holds the matching SQLite storage class.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite converts nothing and LoadAll gets back the
// storage class that BindValue bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) return SameBits(*fa, std::get<float>(b));
  return a == b;
}

std::string Timestamp() {
  DateTime now = DateTime::FromEpoch(static_cast<int64_t>(std::time(nullptr)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  return buf;
}

// Renames the database and its journal files to an unused "<name>.corrupt-<time>" name. A
// write-ahead log left beside a fresh database would be replayed into it, so the journal
// files move with it.
bool MoveAside(const std::string& path, std::string* movedTo) {
  std::string base = path + ".corrupt-" + Timestamp();
  std::string target = base;
  // A second move within the same second takes the name with ".1", then ".2"; a leftover "-wal"
  // file also makes a name count as taken.
  for (int n = 1; Files::Exists(target) || Files::Exists(target + "-wal"); ++n) target = base + "." + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) != 0) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (Files::Exists(from)) std::rename(from.c_str(), (target + suffix).c_str());
  }
  *movedTo = target;
  return true;
}

// Another connection holds the database (a write lock, or locking_mode=EXCLUSIVE).
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
// What only a file that is not a usable database answers.
bool IsNotADatabase(int rc) {
  // SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() { Close(); }

PrefStore& PrefStore::Instance() {
  static PrefStore store;
  return store;
}

bool PrefStore::Open(const std::string& folder) { return Open(folder, PrefStoreOptions{}); }

bool PrefStore::TakeFolderLock(const std::string& folder) {
  // A folder that cannot hold the lock file cannot hold the store either; TryOpen says so.
  int fd = ::open((folder + "/" + std::string(kFileName) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  // The lock belongs to this open file, so it lasts while lockFd_ stays open, and the system drops
  // it when the process ends, even in a crash. LOCK_NB makes a second copy fail at once instead of
  // waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool PrefStore::Open(const std::string& folder, const PrefStoreOptions& options) {
  Close();
  path_ = folder + "/" + std::string(kFileName);
  writeWaitMs_ = options.writeWaitMs;
  if (!TakeFolderLock(folder)) {
    Log::Error("preference store " + path_ + " is in use by another copy of the game; this copy does not start");
    return false;
  }
  std::string reason;
  OpenFault fault = TryOpen(options, &reason);
  if (fault == OpenFault::None) return true;

  // A lock says nothing about damage, so a held database is not moved aside; the caller gets false
  // and may call Open again.
  if (fault == OpenFault::Busy) {
    Log::Error("preference store " + path_ + " is held by another program (" + reason +
               "); it is kept as it is, and the game cannot start until it is free");
    Close();
    return false;
  }
  if (fault == OpenFault::ReadOnly) {
    // Keep the player's values readable; nothing of this run can be saved.
    std::string readReason;
    Finalize();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    if (rc == SQLITE_OK && LoadAll(&readReason)) {
      // No write statements are prepared on this connection; the flag keeps WriteNow, DeleteAll,
      // CommitPending and CommitTransaction from using them.
      readOnly_ = true;
      Log::Error("preference store " + path_ + " is read-only (" + reason +
                 "); it is kept as it is, and this run's changes stay in memory only");
      return true;
    }
    Log::Error("preference store " + path_ + " is read-only (" + reason + ") and cannot be read (" +
               (readReason.empty() ? std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) : readReason) +
               "); it is kept as it is");
    Close();
    return false;
  }
  // From here on the fault is Failed or Unusable, and only an existing Unusable file goes on to be
  // replaced. A passing trouble such as a full disk must not cost the player's values.
  if (fault == OpenFault::Failed || !Files::Exists(path_)) {
    Log::Error("preference store " + path_ + (Files::Exists(path_) ? " cannot be opened: " : " cannot be created: ") +
               reason);
    Close();
    return false;
  }
  std::string movedTo;
  // TryOpen has closed its connection by now, so the rename does not pull the files from under it.
  if (!MoveAside(path_, &movedTo)) {
    Log::Error("preference store " + path_ + " cannot be used (" + reason +
               ") and cannot be moved aside: " + std::strerror(errno));
    Close();
    return false;
  }
  std::string freshReason;
  if (TryOpen(options, &freshReason) != OpenFault::None) {
    Log::Error("preference store " + path_ + " cannot be used (" + reason + "); moved it aside to " +
               FileNameOf(movedTo) + ", but a fresh store cannot be created either: " + freshReason);
    Close();
    return false;
  }
  Log::Error("preference store " + path_ + " cannot be used (" + reason + "); moved it aside to " +
             FileNameOf(movedTo) + " and started a fresh store");
  return true;
}

PrefStore::OpenFault PrefStore::TryOpen(const PrefStoreOptions& options, std::string* reason) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](OpenFault fault, const std::string& why) {
    *reason = why;
    // Runs after the message was copied, because the text of sqlite3_errmsg belongs to the
    // connection that Finalize closes.
    Finalize();
    return fault;
  };
  // Sorts a failed step: only a file that is plainly no database is moved aside.
  auto failWith = [&](int code) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsBusy(code)) return fail(OpenFault::Busy, why);
    if ((code & 0xff) == SQLITE_READONLY) return fail(OpenFault::ReadOnly, why);
    if (IsNotADatabase(code) || Files::IsDirectory(path_)) return fail(OpenFault::Unusable, why);
    return fail(OpenFault::Failed, why);
  };
  if (rc != SQLITE_OK) return failWith(rc);
  // A write-protected file opens for reading only; every later write would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(OpenFault::ReadOnly, "the file is read-only");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options.busyTimeoutMs);

  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
  // The first statement reads the file header: this is where a non-database or a lock shows.
  sqlite3_stmt* mode = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr)) != SQLITE_OK) return failWith(rc);
  rc = sqlite3_step(mode);
  std::string journal = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
  sqlite3_finalize(mode);
  if (rc != SQLITE_ROW) return failWith(rc);
  // SQLite can report a refused change of mode as a row with the mode still in use, not as an
  // error, so the answer has to be compared.
  if (journal != "wal") return fail(OpenFault::Failed, "write-ahead log unavailable (journal mode " + journal + ")");
  // FULL syncs the log at each commit; NORMAL syncs less often, so a power cut may lose the last
  // commits without damaging the database.
  if ((rc = exec(options.flushEachWrite ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
    return failWith(rc);
  if ((rc = exec(kSchema)) != SQLITE_OK) return failWith(rc);

  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return failWith(rc);
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return failWith(rc);
  // quick_check answers one row "ok" or rows naming problems; the first is enough for the log, put
  // on one line and cut to 160 characters.
  if (verdict != "ok") {
    for (char& c : verdict)
      if (c == '\n') c = ' ';
    return fail(OpenFault::Unusable, "damaged: " + verdict.substr(0, 160));
  }

  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  };
  // The parameter numbers are shared with BindValue: 1 is the key, 2 the type, 3 the value. The
  // delete of one key also binds 1.
  if ((rc = prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    &upsert_)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs WHERE key = ?1", &deleteOne_)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs", &deleteAll_)) != SQLITE_OK)
    return failWith(rc);
  if (!LoadAll(reason)) return failWith(sqlite3_extended_errcode(db_));
  // From here on a write waits writeWaitMs_ for a lock instead of the busyTimeoutMs used while
  // opening.
  sqlite3_busy_timeout(db_, writeWaitMs_);
  return OpenFault::None;
}

bool PrefStore::LoadAll(std::string* reason) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    *reason = sqlite3_errmsg(db_);
    return false;
  }
  values_.clear();
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (static_cast<StoredType>(sqlite3_column_int(select, 1))) {
      case StoredType::Int:
        values_[key] = static_cast<int>(sqlite3_column_int64(select, 2));
        break;
      case StoredType::Float:
        // SQLite keeps a NaN as NULL.
        values_[key] = sqlite3_column_type(select, 2) == SQLITE_NULL
                           ? std::numeric_limits<float>::quiet_NaN()
                           : static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case StoredType::String: {
        const void* text = sqlite3_column_blob(select, 2);
        // An empty string comes back from sqlite3_column_blob as a null pointer, hence the "" in
        // its place.
        values_[key] = std::string(text ? static_cast<const char*>(text) : "",
                                   static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    *reason = sqlite3_errmsg(db_);
    // A read that breaks off midway must not leave some of the keys looking like the whole store.
    values_.clear();
    return false;
  }
  if (skipped > 0)
    Log::Warning("preference store " + path_ + ": ignored " + std::to_string(skipped) + " value(s) of unknown type");
  return true;
}

void PrefStore::Finalize() {
  for (sqlite3_stmt** st : {&upsert_, &deleteOne_, &deleteAll_}) {
    // Statements go before the connection, since sqlite3_close refuses while one is open.
    // Finalizing null does nothing, so this also works after a TryOpen that stopped halfway.
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefStore::Close() {
  // Staged values are taken back, not saved, when the store closes inside a transaction. Kept
  // changes get no last attempt either; they are reported and dropped.
  if (inTransaction_) RollbackTransaction();
  if (db_ && !pending_.empty())
    Log::Error("preference store " + path_ + " closes with " + std::to_string(PendingCount()) +
               " change(s) it could not save");
  // The database closes before the folder lock goes, so another copy cannot open it in between.
  Finalize();
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  readOnly_ = false;
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the file lets go of the lock
  lockFd_ = -1;
}

int PrefStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  // The reset makes the statement ready for its next use, also after a failure, and the bindings
  // are cleared because they point into memory the caller owns.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

namespace {
void BindValue(sqlite3_stmt* upsert, const std::variant<int, float, std::string>& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::Int));
    sqlite3_bind_int64(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::Float));
    // A float fits a double exactly, so the cast back in LoadAll returns the same number.
    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::String));
    // SQLITE_STATIC makes no copy: the string must live until Run has stepped the statement.
    sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}
}  // namespace

// One key written (or deleted, when value is null) and committed; on success the in-memory
// copy follows. A held database keeps the change in memory instead.
bool PrefStore::WriteNow(std::string_view key, const Value* value) {
  if (!pending_.empty() || pendingDeleteAll_) CommitPending();  // earlier kept changes go first
  // BUSY remains the result when the block below is skipped because older changes still wait. This
  // change then joins them in Keep rather than overtake them.
  int rc = SQLITE_BUSY;
  if (!readOnly_ && pending_.empty() && !pendingDeleteAll_) {
    sqlite3_stmt* statement = value ? upsert_ : deleteOne_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement, *value);
    rc = Run(statement);
    if (rc == SQLITE_DONE) {
      if (value)
        Remember(key, *value);
      else if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
      return true;
    }
  }
  // A held or read-only store keeps the change; another failure, such as a full disk, leaves
  // memory as it was. Both return false, so false does not by itself mean the value is lost.
  if (readOnly_ || IsBusy(rc) || (rc & 0xff) == SQLITE_READONLY) {
    Keep(key, value, rc);
    return false;
  }
  Log::Error("preference store could not " + std::string(value ? "save \"" : "delete \"") + std::string(key) +
             "\": " + sqlite3_errmsg(db_));
  return false;
}

// One line when the store becomes held (a read-only store said so at open).
void PrefStore::SayHeld(int rc) const {
  if (!readOnly_ && pending_.empty() && !pendingDeleteAll_)
    Log::Error("preference store " + path_ + " is held by another program (" + sqlite3_errstr(rc) +
               "); changes are kept in memory and saved as soon as it is free");
}

void PrefStore::Remember(std::string_view key, const Value& value) {
  if (auto it = values_.find(key); it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
}

void PrefStore::Keep(std::string_view key, const Value* value, int rc) {
  // This comes first because SayHeld logs while nothing is waiting yet; after the insert it would
  // stay silent.
  SayHeld(rc);
  if (value)
    Remember(key, *value);
  else if (auto it = values_.find(key); it != values_.end())
    values_.erase(it);
  // An empty optional stands for a deletion. A later change to the same key replaces the earlier
  // one, so one write per key is left to do.
  pending_.insert_or_assign(std::string(key), value ? std::optional<Value>(*value) : std::nullopt);
}

bool PrefStore::CommitPending() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  if (!db_ || readOnly_) return false;
  // Never wait here: this runs inside a frame, and the next frame tries again.
  sqlite3_busy_timeout(db_, 0);
  // IMMEDIATE asks for the write lock up front, so a held database fails here before a row is
  // touched.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The deletion goes first: DeleteAll empties pending_ when it sets the flag, so what is there
  // now was changed after it.
  if (ok && pendingDeleteAll_) ok = Run(deleteAll_) == SQLITE_DONE;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    sqlite3_stmt* statement = it->second ? upsert_ : deleteOne_;
    sqlite3_bind_text(statement, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    if (it->second) BindValue(statement, *it->second);
    ok = Run(statement) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Some errors make SQLite roll back by itself; autocommit is on again then and a ROLLBACK would
  // fail.
  if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, writeWaitMs_);
  if (!ok) return false;
  Log::Info("preference store " + path_ + " is free again; " + std::to_string(PendingCount()) +
            " kept change(s) saved");
  pending_.clear();
  pendingDeleteAll_ = false;
  return true;
}

bool PrefStore::Write(std::string_view key, const Value& value) {
  if (!db_) {
    Log::Error("preference store is not open; \"" + std::string(key) + "\" was not saved");
    return false;
  }
  auto it = values_.find(key);
  if (inTransaction_) {
    Stage(key, &value);
    return true;
  }
  // An unchanged value costs no write. The result is still false while the key waits in pending_,
  // since it is not in the database yet.
  if (it != values_.end() && SameValue(it->second, value)) return pending_.find(key) == pending_.end();
  return WriteNow(key, &value);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // No conversion between types: a key saved by SetFloat gives GetInt its default.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

bool PrefStore::SetInt(std::string_view key, int value) { return Write(key, value); }
bool PrefStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool PrefStore::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PrefStore::DeleteKey(std::string_view key) {
  if (values_.find(key) == values_.end()) return true;
  if (!db_) return false;
  if (inTransaction_) {
    Stage(key, nullptr);
    return true;
  }
  return WriteNow(key, nullptr);
}

bool PrefStore::DeleteAll() {
  if (!db_) {
    Log::Error("preference store is not open; nothing was deleted");
    return false;
  }
  if (inTransaction_) {
    Log::Error("preference store: nothing is deleted inside a transaction");
    return false;
  }
  if (!pending_.empty() || pendingDeleteAll_) CommitPending();
  int rc = SQLITE_BUSY;
  if (!readOnly_ && pending_.empty() && !pendingDeleteAll_) {
    rc = Run(deleteAll_);
    if (rc == SQLITE_DONE) {
      values_.clear();
      return true;
    }
  }
  if (readOnly_ || IsBusy(rc) || (rc & 0xff) == SQLITE_READONLY) {
    SayHeld(rc);
    values_.clear();
    // Older kept changes would be wiped by the deletion anyway, so they are dropped. Memory is
    // empty from now on although the result is false.
    pending_.clear();
    pendingDeleteAll_ = true;
    return false;
  }
  Log::Error("preference store could not delete all values: " + std::string(sqlite3_errmsg(db_)));
  return false;
}

void PrefStoreCommits::OnPhase(FramePhase phase, Engine&) {
  // One try at the end of the frame; CommitPending does not wait for a lock, so a held database
  // does not stall the frame.
  if (phase == FramePhase::EndOfFrame && PrefStore::Instance().PendingCount() > 0)
    PrefStore::Instance().CommitPending();
}

void PrefStore::Stage(std::string_view key, const Value* value) {
  // Only the first change of a key records its old value. With 5 stored, setting 7 and then 9
  // leaves 5 in undo_ and 9 in staged_, and reads see 9 at once.
  if (undo_.find(key) == undo_.end()) {
    auto it = values_.find(key);
    undo_.emplace(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
  }
  if (value)
    values_.insert_or_assign(std::string(key), *value);
  else if (auto it = values_.find(key); it != values_.end())
    values_.erase(it);
  staged_.insert_or_assign(std::string(key), value ? std::optional<Value>(*value) : std::nullopt);
}

bool PrefStore::BeginTransaction() {
  if (!db_) {
    Log::Error("preference store is not open; no transaction");
    return false;
  }
  if (inTransaction_) {
    Log::Error("preference store: a transaction is already open");
    return false;
  }
  // No SQLite transaction starts here; the database is not locked until CommitTransaction.
  inTransaction_ = true;
  staged_.clear();
  undo_.clear();
  return true;
}

bool PrefStore::CommitTransaction() {
  if (!inTransaction_) {
    Log::Error("preference store: no transaction to commit");
    return false;
  }
  inTransaction_ = false;
  auto staged = std::move(staged_);
  staged_.clear();
  if (staged.empty()) {
    undo_.clear();
    return true;
  }
  if (!pending_.empty() || pendingDeleteAll_) CommitPending();  // earlier kept changes go first
  int rc = SQLITE_BUSY;
  if (!readOnly_ && pending_.empty() && !pendingDeleteAll_) {
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // sqlite3_exec answers OK and Run answers DONE; mapping one to the other gives the loop and
    // the commit a single success code.
    if (rc == SQLITE_OK) rc = SQLITE_DONE;
    for (auto it = staged.begin(); rc == SQLITE_DONE && it != staged.end(); ++it) {
      sqlite3_stmt* statement = it->second ? upsert_ : deleteOne_;
      sqlite3_bind_text(statement, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
      if (it->second) BindValue(statement, *it->second);
      rc = Run(statement);
    }
    if (rc == SQLITE_DONE)
      rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : sqlite3_errcode(db_);
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_DONE) {
      // values_ has held the new values since Stage, so just the undo record goes.
      undo_.clear();
      return true;
    }
  }
  if (readOnly_ || IsBusy(rc) || (rc & 0xff) == SQLITE_READONLY) {
    // Kept with the other changes that wait: CommitPending saves them all in one go.
    for (auto& [key, value] : staged) Keep(key, value ? &*value : nullptr, rc);
    // This counts as committed: the values stay in memory and wait for CommitPending, so the
    // caller gets true where WriteNow would answer false.
    undo_.clear();
    return true;
  }
  Log::Error("preference store could not commit a transaction: " + std::string(sqlite3_errmsg(db_)));
  staged_ = std::move(staged);
  // RollbackTransaction returns at once unless the flag is set, so the flag goes back on first.
  inTransaction_ = true;
  RollbackTransaction();
  return false;
}

void PrefStore::RollbackTransaction() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  // Stage touched memory alone, so putting the old values back is enough; an empty optional marks
  // a key that did not exist before.
  for (auto& [key, value] : undo_) {
    if (value)
      values_.insert_or_assign(key, *value);
    else if (auto it = values_.find(key); it != values_.end())
      values_.erase(it);
  }
  staged_.clear();
  undo_.clear();
}

}  // namespace rr
