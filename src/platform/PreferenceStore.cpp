#include "platform/PreferenceStore.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/BrokenFileKeeper.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// How long a write waits, in growing sleeps, for another connection's lock. The game's main
// thread waits with it, so it is short: a write that still finds the lock is tried again with
// the next one.
constexpr int kBusyTimeoutMs = 200;
// The table as the store creates it; SQLite keeps this text in the schema.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)";
// Schema objects that can be dropped, in the order they are dropped: triggers first, so that
// none fires. The type goes into the DROP statement, so it must be one of these words.
constexpr const char* kDroppableTypes[] = {"trigger", "view", "index", "table"};
// Keys named in one log line at most.
constexpr size_t kMaxLoggedKeys = 10;

// Why a file could not be used.
enum class Outcome {
  Damaged,     // the file is unusable: move it aside and start fresh
  Unavailable  // the file is not to blame (locked, read-only, out of memory...): leave it alone
};

struct Failure {
  Outcome outcome;
  std::string reason;
};

// What a file that is otherwise good holds beside the store's rows: dropped once a copy is kept.
struct Damage {
  struct Object {
    std::string type;  // one of kDroppableTypes
    std::string name;
  };
  struct Row {
    int64_t rowid;
    std::string what;  // the row, and why it cannot be read
  };
  std::vector<Object> objects;
  std::vector<Row> rows;

  bool empty() const { return objects.empty() && rows.empty(); }
};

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

// Runs `sql` and hands each row to `onRow`.
template <typename OnRow>
std::optional<Failure> Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
  }
  std::optional<Failure> failure;
  if (rc != SQLITE_DONE) failure = Failure{ClassifyReadError(rc), fmt::format("{}: {}", sql, Describe(db, rc))};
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
  auto failure = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
    answers.push_back(ColumnText(row, 0));
  });
  if (failure) return failure;
  if (answers.size() == 1 && answers[0] == "ok") return std::nullopt;
  return Failure{Outcome::Damaged, "quick_check: " + (answers.empty() ? std::string("no answer") : answers[0])};
}

const char* TypeName(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

// `fresh` when the file holds no schema at all (new or 0-byte file). A damaged Failure when it
// has no prefs table as the store makes it; other tables, views, triggers and indexes go to
// `damage`. SQLite's own objects (the key's index, statistics) stay.
std::optional<Failure> CheckSchema(sqlite3* db, bool& fresh, Damage& damage) {
  int objects = 0;
  std::optional<std::string> tableSql;
  std::string unknown;
  auto failure = Query(db, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
    ++objects;
    std::string type = ColumnText(row, 0);
    std::string name = ColumnText(row, 1);
    if (type == "table" && name == "prefs") {
      tableSql = ColumnText(row, 2);
    } else if (std::find(std::begin(kDroppableTypes), std::end(kDroppableTypes), type) == std::end(kDroppableTypes)) {
      unknown = type;
    } else if (!(name.starts_with("sqlite_") && (type == "table" || type == "index"))) {
      damage.objects.push_back({std::move(type), std::move(name)});
    }
  });
  if (failure) return failure;
  fresh = objects == 0;
  if (fresh) return std::nullopt;
  if (!tableSql) return Failure{Outcome::Damaged, "no prefs table"};
  if (*tableSql != kCreateTable) return Failure{Outcome::Damaged, "the prefs table is not the store's: " + *tableSql};
  if (!unknown.empty()) return Failure{Outcome::Damaged, "a schema object of the unknown type '" + unknown + "'"};
  return std::nullopt;
}

// Loads every row the store can read; the others go to `damage`.
std::optional<Failure> LoadRows(sqlite3* db, std::map<std::string, PrefValue>& values, Damage& damage) {
  return Query(db, "SELECT rowid, key, value FROM prefs", [&](sqlite3_stmt* row) {
    const int64_t rowid = sqlite3_column_int64(row, 0);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
      damage.rows.push_back({rowid, fmt::format("the row whose key is {}", TypeName(sqlite3_column_type(row, 1)))});
      return;
    }
    std::string key = ColumnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    if (valueType == SQLITE_TEXT) {
      values.emplace(std::move(key), ColumnText(row, 2));
    } else if (valueType != SQLITE_INTEGER) {
      damage.rows.push_back({rowid, fmt::format("key '{}', which holds {}", key, TypeName(valueType))});
    } else if (const int64_t value = sqlite3_column_int64(row, 2);
               value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      damage.rows.push_back({rowid, fmt::format("key '{}', which holds {}, outside the 32-bit range", key, value)});
    } else {
      values.emplace(std::move(key), static_cast<int32_t>(value));
    }
  });
}

// A name that SQL reads as exactly that name, whatever it holds.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Runs a prepared statement to its end and readies it for the next run; SQLITE_DONE, or the
// error code with `error` saying why.
int Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = Describe(sqlite3_db_handle(statement), rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

std::string QuotedKeys(const std::set<std::string>& keys) {
  std::string list;
  size_t listed = 0;
  for (const std::string& key : keys) {
    if (listed == kMaxLoggedKeys) return list + fmt::format(" and {} more", keys.size() - listed);
    list += fmt::format("{}'{}'", listed++ == 0 ? "" : ", ", key);
  }
  return list;
}

std::optional<Failure> Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return std::nullopt;
  Failure failure{Outcome::Unavailable, fmt::format("{}: {} ({})", sql, message ? message : sqlite3_errstr(rc), rc)};
  sqlite3_free(message);
  return failure;
}

}  // namespace

class PreferenceStore::Database {
 public:
  // Opens `file`, checks it, repairs what can be dropped and loads its rows into `values`.
  static std::variant<std::unique_ptr<Database>, Failure> Open(const fs::path& file,
                                                               std::map<std::string, PrefValue>& values);

  ~Database() {
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Commits the `unsaved` keys with their `values` in one transaction and empties `unsaved`;
  // false after logging why, with `unsaved` left for the next try. Once a write has found the
  // file locked, later ones do not wait for the lock again, unless it is the last.
  bool Write(const std::map<std::string, PrefValue>& values, std::set<std::string>& unsaved, bool last);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  std::optional<Failure> Check(std::map<std::string, PrefValue>& values, bool& fresh, Damage& damage);
  std::optional<Failure> Repair(const fs::path& file, const Damage& damage);
  std::optional<Failure> Drop(const Damage& damage);
  std::optional<Failure> Prepare(bool fresh);
  int Upsert(const std::string& key, const PrefValue& value, std::string& error);

  sqlite3* db_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  bool foundLock_ = false;
};

std::variant<std::unique_ptr<PreferenceStore::Database>, Failure> PreferenceStore::Database::Open(
    const fs::path& file, std::map<std::string, PrefValue>& values) {
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(file, ec));
  if (existed && !fs::is_regular_file(file, ec)) return Failure{Outcome::Damaged, "not a regular file"};
  // SQLite deletes a write-ahead log that sits beside an empty database; that log is someone's data.
  if (SizeOrZero(file) == 0 && SizeOrZero(file.string() + "-wal") > 0) {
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
  Damage damage;
  if (auto failure = database->Check(values, fresh, damage)) {
    values.clear();
    return *failure;
  }
  // From here on the loaded values are good, whatever stops the file from being written.
  if (sqlite3_db_readonly(handle, "main") == 1) return Failure{Outcome::Unavailable, "the file is read-only"};
  if (!damage.empty()) {
    if (auto failure = database->Repair(file, damage)) return *failure;
  }
  if (auto failure = database->Prepare(fresh)) return *failure;
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return database;
}

// Read-only: nothing is written to the file until it is known to be good.
std::optional<Failure> PreferenceStore::Database::Check(std::map<std::string, PrefValue>& values, bool& fresh,
                                                        Damage& damage) {
  if (auto failure = CheckIntegrity(db_)) return failure;
  if (auto failure = CheckSchema(db_, fresh, damage)) return failure;
  if (fresh) return std::nullopt;
  return LoadRows(db_, values, damage);
}

// A copy of the file as it is comes first, so that nothing the player had is lost for good.
std::optional<Failure> PreferenceStore::Database::Repair(const fs::path& file, const Damage& damage) {
  const auto kept = KeepBrokenFile(file, KeepBy::Copying);
  if (const auto* reason = std::get_if<std::string>(&kept)) {
    return Failure{Outcome::Unavailable, "it needs repair, but no copy of it can be kept: " + *reason};
  }
  if (auto failure = Drop(damage)) return failure;

  for (const auto& object : damage.objects) {
    Log::Error("preferences file {}: dropped the {} '{}', which the store does not make", file.string(), object.type,
               object.name);
  }
  for (const auto& row : damage.rows) Log::Error("preferences file {}: dropped {}", file.string(), row.what);
  const auto& copy = std::get<KeptFile>(kept);
  Log::Error("preferences file {}: kept a copy of it as it was in {}{}", file.string(), copy.target.string(),
             copy.companions);
  return std::nullopt;
}

// All of it or nothing, in one transaction.
std::optional<Failure> PreferenceStore::Database::Drop(const Damage& damage) {
  std::vector<Damage::Object> objects = damage.objects;
  const auto rank = [](const Damage::Object& object) {
    return std::find(std::begin(kDroppableTypes), std::end(kDroppableTypes), object.type) - std::begin(kDroppableTypes);
  };
  std::stable_sort(objects.begin(), objects.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });

  sqlite3_stmt* deleteRow = nullptr;
  std::optional<Failure> failure = Execute(db_, "BEGIN IMMEDIATE");
  // Dropping a table takes its indexes and triggers along, hence IF EXISTS.
  for (auto object = objects.begin(); !failure && object != objects.end(); ++object) {
    failure = Execute(db_, ("DROP " + object->type + " IF EXISTS " + QuotedName(object->name)).c_str());
  }
  if (!failure && !damage.rows.empty()) {
    const int rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE rowid = ?1", -1, &deleteRow, nullptr);
    if (rc != SQLITE_OK) failure = Failure{Outcome::Unavailable, "cannot prepare the repair: " + Describe(db_, rc)};
  }
  for (auto row = damage.rows.begin(); !failure && row != damage.rows.end(); ++row) {
    sqlite3_bind_int64(deleteRow, 1, row->rowid);
    std::string error;
    if (Run(deleteRow, error) != SQLITE_DONE) failure = Failure{Outcome::Unavailable, "cannot drop a row: " + error};
  }
  sqlite3_finalize(deleteRow);
  if (!failure) failure = Execute(db_, "COMMIT");
  if (failure && !sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
  return failure;
}

std::optional<Failure> PreferenceStore::Database::Prepare(bool fresh) {
  std::string journalMode;
  auto failure = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
    journalMode = ColumnText(row, 0);
  });
  if (failure) return Failure{Outcome::Unavailable, failure->reason};
  if (journalMode != "wal") Log::Warning("preferences: journal mode is '{}', not WAL", journalMode);

  if ((failure = Execute(db_, "PRAGMA synchronous=NORMAL"))) return failure;
  if (fresh && (failure = Execute(db_, kCreateTable))) return failure;
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&commit_, "COMMIT"},
  };
  for (const auto& [statement, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return Failure{Outcome::Unavailable, "cannot prepare the write: " + Describe(db_, rc)};
  }
  return std::nullopt;
}

int PreferenceStore::Database::Upsert(const std::string& key, const PrefValue& value, std::string& error) {
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, *number);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Run(upsert_, error);
}

bool PreferenceStore::Database::Write(const std::map<std::string, PrefValue>& values, std::set<std::string>& unsaved,
                                      bool last) {
  // The lock is most likely still held: this write tries once, the next ones again.
  sqlite3_busy_timeout(db_, foundLock_ && !last ? 0 : kBusyTimeoutMs);
  std::string error;
  int rc = Run(begin_, error);
  for (auto key = unsaved.begin(); rc == SQLITE_DONE && key != unsaved.end(); ++key) {
    rc = Upsert(*key, values.at(*key), error);
  }
  if (rc == SQLITE_DONE) rc = Run(commit_, error);
  foundLock_ = (rc & 0xff) == SQLITE_BUSY;
  if (rc == SQLITE_DONE) {
    unsaved.clear();
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
  Log::Error("preferences: cannot save key {}: {}{}", QuotedKeys(unsaved), error,
             last ? "" : "; kept to be saved with the next write");
  return false;
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  if (database_ && !unsaved_.empty()) database_->Write(values_, unsaved_, /*last=*/true);
}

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
  const auto moved = KeepBrokenFile(file, KeepBy::Moving);
  if (const auto* reason = std::get_if<std::string>(&moved)) {
    Log::Error("preferences file {} is damaged ({}) and cannot be moved aside ({}); keeping preferences in memory only",
               file.string(), failure.reason, *reason);
    return store;
  }
  const auto& movedAside = std::get<KeptFile>(moved);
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
  values_[key] = std::move(value);
  if (!database_) return true;
  unsaved_.insert(key);
  if (transactionDepth_ > 0) return true;
  return Commit();
}

void PreferenceStore::BeginTransaction() { ++transactionDepth_; }

bool PreferenceStore::CommitTransaction() {
  if (transactionDepth_ == 0 || --transactionDepth_ > 0) return true;
  if (!database_ || unsaved_.empty()) return true;
  return Commit();
}

bool PreferenceStore::Commit() {
  if (!database_->Write(values_, unsaved_, /*last=*/false)) return false;
  if (commitListener_) commitListener_();
  return true;
}

bool PreferenceStore::IsPersistent() const { return database_ != nullptr; }
