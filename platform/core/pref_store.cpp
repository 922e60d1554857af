#include "platform/core/pref_store.h"

#include <sqlite3.h>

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
  for (int n = 1; Files::Exists(target) || Files::Exists(target + "-wal"); ++n) target = base + "." + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) != 0) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (Files::Exists(from)) std::rename(from.c_str(), (target + suffix).c_str());
  }
  *movedTo = target;
  return true;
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

bool PrefStore::Open(const std::string& folder, const PrefStoreOptions& options) {
  Close();
  path_ = folder + "/" + std::string(kFileName);
  std::string reason;
  if (TryOpen(options, &reason)) return true;

  if (!Files::Exists(path_)) {
    Log::Error("preference store " + path_ + " cannot be created: " + reason);
    return false;
  }
  std::string movedTo;
  if (!MoveAside(path_, &movedTo)) {
    Log::Error("preference store " + path_ + " cannot be used (" + reason +
               ") and cannot be moved aside: " + std::strerror(errno));
    return false;
  }
  std::string freshReason;
  if (!TryOpen(options, &freshReason)) {
    Log::Error("preference store " + path_ + " cannot be used (" + reason + "); moved it aside to " +
               FileNameOf(movedTo) + ", but a fresh store cannot be created either: " + freshReason);
    return false;
  }
  Log::Error("preference store " + path_ + " cannot be used (" + reason + "); moved it aside to " +
             FileNameOf(movedTo) + " and started a fresh store");
  return true;
}

bool PrefStore::TryOpen(const PrefStoreOptions& options, std::string* reason) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& why) {
    *reason = why;
    Finalize();
    return false;
  };
  if (rc != SQLITE_OK) return fail(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  // A write-protected file opens for reading only; every later write would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options.busyTimeoutMs);

  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  // The first statement reads the file header: this is where a non-database or a lock shows.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db_));
  rc = sqlite3_step(mode);
  std::string journal = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
  sqlite3_finalize(mode);
  if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (journal != "wal") return fail("write-ahead log unavailable (journal mode " + journal + ")");
  if (!exec(options.flushEachWrite ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") || !exec(kSchema))
    return fail(sqlite3_errmsg(db_));

  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db_));
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (verdict != "ok") {
    for (char& c : verdict)
      if (c == '\n') c = ' ';
    return fail("damaged: " + verdict.substr(0, 160));
  }

  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  if (!prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
               " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert_) ||
      !prepare("DELETE FROM prefs WHERE key = ?1", &deleteOne_) || !prepare("DELETE FROM prefs", &deleteAll_))
    return fail(sqlite3_errmsg(db_));
  if (!LoadAll(reason)) {
    Finalize();
    return false;
  }
  return true;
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
    values_.clear();
    return false;
  }
  if (skipped > 0)
    Log::Warning("preference store " + path_ + ": ignored " + std::to_string(skipped) + " value(s) of unknown type");
  return true;
}

void PrefStore::Finalize() {
  for (sqlite3_stmt** s : {&upsert_, &deleteOne_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefStore::Close() {
  Finalize();
  values_.clear();
}

bool PrefStore::Step(sqlite3_stmt* statement, std::string_view what) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  Log::Error("preference store could not " + std::string(what) + ": " + sqlite3_errmsg(db_));
  return false;
}

bool PrefStore::Write(std::string_view key, const Value& value) {
  if (!db_) {
    Log::Error("preference store is not open; \"" + std::string(key) + "\" was not saved");
    return false;
  }
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return true;

  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoredType::Int));
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoredType::Float));
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(StoredType::String));
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  if (!Step(upsert_, "save \"" + std::string(key) + "\"")) return false;
  if (it != values_.end()) it->second = value;
  else values_.emplace(std::string(key), value);
  return true;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  if (!db_) return false;
  sqlite3_bind_text(deleteOne_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!Step(deleteOne_, "delete \"" + std::string(key) + "\"")) return false;
  values_.erase(it);
  return true;
}

bool PrefStore::DeleteAll() {
  if (!db_) {
    Log::Error("preference store is not open; nothing was deleted");
    return false;
  }
  if (!Step(deleteAll_, "delete all values")) return false;
  values_.clear();
  return true;
}

}  // namespace rr
