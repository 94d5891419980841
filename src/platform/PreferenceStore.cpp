#include "platform/PreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// How long a statement waits for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 2000;
// Broken-file names tried per second before moving aside is given up.
constexpr int kMaxBrokenSuffix = 1000;
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Why a file could not be used.
enum class Outcome {
  Damaged,     // the file is unusable: move it aside and start fresh
  Unavailable  // the file is not to blame (locked, read-only, out of memory...): leave it alone
};

struct Failure {
  Outcome outcome;
  std::string reason;
};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::uintmax_t SizeOrZero(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Locks, memory and interrupts pass; anything else that stops a read means the file is bad.
Outcome ClassifyReadError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT: return Outcome::Unavailable;
    default: return Outcome::Damaged;
  }
}

std::string Describe(sqlite3* db, int rc) {
  const char* message = db ? sqlite3_errmsg(db) : nullptr;
  return fmt::format("{} ({})", message ? message : sqlite3_errstr(rc), rc);
}

// Runs `sql` and hands each row to `onRow`, which returns false to stop with the failure it set.
template <typename OnRow>
std::optional<Failure> Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    Failure failure{ClassifyReadError(rc), fmt::format("{}: {}", sql, Describe(db, rc))};
    sqlite3_finalize(statement);
    return failure;
  }
  std::optional<Failure> failure;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    failure = onRow(statement);
    if (failure) break;
  }
  if (!failure && rc != SQLITE_DONE) failure = Failure{ClassifyReadError(rc), fmt::format("{}: {}", sql, Describe(db, rc))};
  sqlite3_finalize(statement);
  return failure;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

std::optional<Failure> CheckIntegrity(sqlite3* db) {
  std::vector<std::string> answers;
  auto failure = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) -> std::optional<Failure> {
    answers.push_back(ColumnText(row, 0));
    return std::nullopt;
  });
  if (failure) return failure;
  if (answers.size() == 1 && answers[0] == "ok") return std::nullopt;
  return Failure{Outcome::Damaged, "quick_check: " + (answers.empty() ? std::string("no answer") : answers[0])};
}

// True when the file holds no schema at all (new or 0-byte file); a damaged Failure when it holds
// something that is not a prefs(key PRIMARY KEY, value) table.
std::variant<bool, Failure> CheckSchema(sqlite3* db) {
  int64_t objects = 0;
  auto failure = Query(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* row) -> std::optional<Failure> {
    objects = sqlite3_column_int64(row, 0);
    return std::nullopt;
  });
  if (failure) return *failure;
  if (objects == 0) return true;

  bool hasKey = false;
  bool hasValue = false;
  int columns = 0;
  failure = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) -> std::optional<Failure> {
    ++columns;
    const std::string name = ColumnText(row, 1);
    const int64_t primaryKeyIndex = sqlite3_column_int64(row, 5);
    if (name == "key" && primaryKeyIndex == 1) hasKey = true;
    else if (name == "value" && primaryKeyIndex == 0) hasValue = true;
    return std::nullopt;
  });
  if (failure) return *failure;
  if (columns == 0) return Failure{Outcome::Damaged, "no prefs table"};
  if (columns != 2 || !hasKey || !hasValue) return Failure{Outcome::Damaged, "prefs table has unexpected columns"};
  return false;
}

std::optional<Failure> LoadRows(sqlite3* db, std::map<std::string, PrefValue>& values) {
  return Query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* row) -> std::optional<Failure> {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return Failure{Outcome::Damaged, "a key that is not text"};
    std::string key = ColumnText(row, 0);
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const int64_t value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
          return Failure{Outcome::Damaged, fmt::format("key '{}' holds {}, outside 32-bit range", key, value)};
        }
        values.emplace(std::move(key), static_cast<int32_t>(value));
        return std::nullopt;
      }
      case SQLITE_TEXT: values.emplace(std::move(key), ColumnText(row, 1)); return std::nullopt;
      default: return Failure{Outcome::Damaged, fmt::format("key '{}' holds a value that is neither integer nor text", key)};
    }
  });
}

std::optional<Failure> Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return std::nullopt;
  Failure failure{Outcome::Unavailable, fmt::format("{}: {} ({})", sql, message ? message : sqlite3_errstr(rc), rc)};
  sqlite3_free(message);
  return failure;
}

// Renames without ever replacing `to`; 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // No atomic no-replace rename on this system or file system: check, then rename.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp() {
  const DateTime now = SystemClock().Now();
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                     now.Second());
}

struct MovedAside {
  fs::path target;
  std::string companions;  // " (with its -wal and -shm files)", or empty
};

// Moves `file` and its -wal and -shm files to "<file>.broken-<stamp>[-N]" plus the same suffix, so the
// set still opens together. Returns where they went, or the reason they could not be moved.
std::variant<MovedAside, std::string> MoveAside(const fs::path& file) {
  const std::string stamp = Timestamp();
  for (int attempt = 1; attempt <= kMaxBrokenSuffix; ++attempt) {
    fs::path target = WithSuffix(file, ".broken-" + stamp);
    if (attempt > 1) target += fmt::format("-{}", attempt);
    if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;

    if (Exists(file)) {
      const int error = RenameNoReplace(file, target);
      if (error == EEXIST) continue;
      if (error != 0) return fmt::format("cannot move {} to {}: {}", file.string(), target.string(), std::strerror(error));
    }
    std::string moved;
    int movedCount = 0;
    for (const char* suffix : kCompanions) {
      const fs::path companion = WithSuffix(file, suffix);
      if (!Exists(companion)) continue;
      const int error = RenameNoReplace(companion, WithSuffix(target, suffix));
      if (error != 0) {
        return fmt::format("cannot move {} to {}: {}", companion.string(), WithSuffix(target, suffix).string(),
                           std::strerror(error));
      }
      moved += movedCount++ == 0 ? suffix : std::string(" and ") + suffix;
    }
    if (movedCount == 0) return MovedAside{target, ""};
    return MovedAside{target, " (with its " + moved + (movedCount > 1 ? " files)" : " file)")};
  }
  return fmt::format("every name {}.broken-{}[-N] is taken", file.string(), stamp);
}

}  // namespace

class PreferenceStore::Database {
 public:
  // Opens `file`, checks it and loads its rows into `values`.
  static std::variant<std::unique_ptr<Database>, Failure> Open(const fs::path& file,
                                                               std::map<std::string, PrefValue>& values);

  ~Database() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool Write(const std::string& key, const PrefValue& value);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  std::optional<Failure> Check(std::map<std::string, PrefValue>& values, bool& fresh);
  std::optional<Failure> Prepare(bool fresh);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
};

std::variant<std::unique_ptr<PreferenceStore::Database>, Failure> PreferenceStore::Database::Open(
    const fs::path& file, std::map<std::string, PrefValue>& values) {
  const bool existed = Exists(file);
  std::error_code ec;
  if (existed && !fs::is_regular_file(file, ec)) return Failure{Outcome::Damaged, "not a regular file"};
  // SQLite deletes a write-ahead log that sits beside an empty database; that log is someone's data.
  if (SizeOrZero(file) == 0 && SizeOrZero(WithSuffix(file, "-wal")) > 0) {
    return Failure{Outcome::Damaged, "a write-ahead log without its database"};
  }

  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> database(new Database(handle));
  if (rc != SQLITE_OK) {
    return Failure{existed ? ClassifyReadError(rc) : Outcome::Unavailable, "cannot open: " + Describe(handle, rc)};
  }
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not checkpoint into it or remove its log.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  if (auto failure = database->Check(values, fresh)) {
    values.clear();
    return *failure;
  }
  if (auto failure = database->Prepare(fresh)) return *failure;  // the loaded values are still good
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return database;
}

// Read-only: nothing is written to the file until it is known to be good.
std::optional<Failure> PreferenceStore::Database::Check(std::map<std::string, PrefValue>& values, bool& fresh) {
  if (auto failure = CheckIntegrity(db_)) return failure;
  auto schema = CheckSchema(db_);
  if (auto* failure = std::get_if<Failure>(&schema)) return *failure;
  fresh = std::get<bool>(schema);
  if (fresh) return std::nullopt;
  return LoadRows(db_, values);
}

std::optional<Failure> PreferenceStore::Database::Prepare(bool fresh) {
  if (sqlite3_db_readonly(db_, "main") == 1) return Failure{Outcome::Unavailable, "the file is read-only"};

  std::string journalMode;
  auto failure = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) -> std::optional<Failure> {
    journalMode = ColumnText(row, 0);
    return std::nullopt;
  });
  if (failure) return Failure{Outcome::Unavailable, failure->reason};
  if (journalMode != "wal") Log::Warning("preferences: journal mode is '{}', not WAL", journalMode);

  if ((failure = Execute(db_, "PRAGMA synchronous=NORMAL"))) return failure;
  if (fresh && (failure = Execute(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value NOT NULL)"))) {
    return failure;
  }
  const char* upsert =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  const int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return Failure{Outcome::Unavailable, "cannot prepare the write: " + Describe(db_, rc)};
  return std::nullopt;
}

bool PreferenceStore::Database::Write(const std::string& key, const PrefValue& value) {
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, *number);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(upsert_);
  const std::string error = rc == SQLITE_DONE ? std::string() : Describe(db_, rc);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_DONE) return true;
  Log::Error("preferences: cannot save key '{}': {}", key, error);
  return false;
}

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  auto opened = Database::Open(file, store->values_);
  if (auto* database = std::get_if<std::unique_ptr<Database>>(&opened)) {
    store->database_ = std::move(*database);
    return store;
  }

  const Failure failure = std::get<Failure>(std::move(opened));
  if (failure.outcome == Outcome::Unavailable) {
    // Whatever was read stays available for this run; nothing is written back.
    Log::Error("preferences file {}: {}; keeping preferences in memory only", file.string(), failure.reason);
    return store;
  }

  store->values_.clear();
  const auto moved = MoveAside(file);
  if (const auto* reason = std::get_if<std::string>(&moved)) {
    Log::Error("preferences file {} is damaged ({}) and cannot be moved aside ({}); keeping preferences in memory only",
               file.string(), failure.reason, *reason);
    return store;
  }
  const auto& movedAside = std::get<MovedAside>(moved);
  Log::Error("preferences file {} is damaged ({}); moved it to {}{} and starting with empty preferences", file.string(),
             failure.reason, movedAside.target.string(), movedAside.companions);

  auto fresh = Database::Open(file, store->values_);
  if (auto* database = std::get_if<std::unique_ptr<Database>>(&fresh)) {
    store->database_ = std::move(*database);
  } else {
    store->values_.clear();
    Log::Error("cannot create preferences file {}: {}; keeping preferences in memory only", file.string(),
               std::get<Failure>(fresh).reason);
  }
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<int32_t>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

bool PreferenceStore::SetInt(const std::string& key, int32_t value) { return Set(key, value); }

bool PreferenceStore::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

// A store without a file has nothing to commit, so its writes always succeed.
bool PreferenceStore::Set(const std::string& key, PrefValue value) {
  auto& slot = values_[key];
  slot = std::move(value);
  return database_ ? database_->Write(key, slot) : true;
}

bool PreferenceStore::IsPersistent() const { return database_ != nullptr; }
