/*
 * Tests a key-value store kept in an SQLite file, using real files: what survives a reopen, how
 * damaged or partly unusable files are treated, what a foreign lock does, when transactions commit
 * and what a killed process leaves behind. A typical test prepares the file with raw bytes or SQL,
 * opens the store, and then opens the file a second time, because the first store can also answer
 * with values that did not reach it. The fixture gives a test its own directory, in which files
 * that the store moves aside appear next to prefs.db. Stores, locks and transactions end with
 * their scope, so the braces in the tests are part of what they check.
 */
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ForkedChild.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file reads like an empty one.
// Where the difference matters, the tests also ask fs::exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file's bytes, or for a directory its entries and their bytes.
std::string Contents(const fs::path& path) {
  if (!fs::is_directory(path)) return ReadBytes(path);
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    // Paths are taken relative to the directory, so the listing does not change when the directory
    // is moved to another name.
    listing += entry.path().lexically_relative(path).string() + ":" + ReadBytes(entry.path()) + "\n";
  }
  return listing;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Runs SQL on a file with a plain connection (rollback journal unless the SQL says otherwise).
// `keepWal` closes without checkpointing, leaving the -wal file as a killed process would.
void RunSql(const fs::path& file, const std::string& sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  // A failed ASSERT only leaves this helper; the test that called it goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message was allocated by SQLite and has been printed by now; with no error the pointer is
  // null, which sqlite3_free accepts.
  sqlite3_free(error);
  // The last connection to close normally copies the log into the main file and deletes it, so
  // this has to be set before the close.
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
}

// The value column has no declared type, so SQLite keeps integers and text as they were inserted.
// The text primary key brings an automatic index, and SQLite lets it hold NULL, which the NullKey
// case uses.
constexpr const char* kPrefsTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);";

class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    std::random_device random;
    // The process id keeps test processes running side by side apart, the counter separates
    // directories within one process, and the random part avoids leftovers of an earlier process
    // with the same id.
    path_ = fs::temp_directory_path() / ("blastpath-prefs-" + std::to_string(getpid()) + "-" +
                                         std::to_string(counter++) + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Sends the log to a file for the life of the guard.
class LogCapture {
 public:
  explicit LogCapture(fs::path file) : file_(std::move(file)) { Log::OpenFile(file_); }
  ~LogCapture() { Log::CloseFile(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> ErrorLines() {
    // Closing first makes sure that all lines are in the file before it is read. It also ends the
    // capture, so call this only after the code whose errors are wanted.
    Log::CloseFile();
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(file_));
    for (std::string line; std::getline(in, line);) {
      if (line.find("[error]") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

 private:
  fs::path file_;
};

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Main files moved aside ("prefs.db.broken-YYYYMMDD-HHMMSS[-N]"), not their -wal/-shm companions.
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      if (IsBrokenName(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
  }

  static bool IsBrokenName(const std::string& name) {
    const std::string prefix = "prefs.db.broken-";
    const std::string shape = "########-######";
    // The length check comes first because the loop below indexes without looking: the name needs
    // at least the 16 characters of the prefix and the 15 of the shape.
    if (name.size() < prefix.size() + shape.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
      const char c = name[prefix.size() + i];
      // A # in the shape stands for one digit, and any other character must match itself. The cast
      // is needed because isdigit is undefined for negative char values.
      if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    // What follows the time stamp may be nothing or a dash with digits, such as "-2". A
    // companion's "-wal" fails on its letters, and a lone dash on the size check.
    const std::string rest = name.substr(prefix.size() + shape.size());
    if (rest.empty()) return true;
    return rest.size() > 1 && rest[0] == '-' &&
           std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) { return std::isdigit(c); });
  }

  // Must stay above file_, whose initializer uses it; members are initialized in the order of
  // their declaration.
  TempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
  // Picks values that careless storage would change: both ends of the 32-bit range, text that
  // looks like SQL, a format string or a number, and an empty key. The text with a zero byte needs
  // its length of 12 (6 + 1 + 5), because a plain literal would end at the zero.
  const std::map<std::string, PrefValue> values = {
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"int.zero", 0},
      {"text.empty", std::string()},
      {"text.unicode", "Grüße, 日本語, 🎮"},
      {"text.sql", "'; DROP TABLE prefs;--"},
      {"text.quotes", "\"double\" 'single' %s {} \\n ?1"},
      {"text.nul", std::string("before\0after", 12)},
      {"text.digits", "42"},  // must stay text, not become a number
      {"key with 'quotes'; --", 1},
      {"", "empty key"},
  };
  {
    auto store = PreferenceStore::Open(file_);
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& [key, value] : values) {
      const bool saved = std::holds_alternative<int32_t>(value) ? store->SetInt(key, std::get<int32_t>(value))
                                                                : store->SetString(key, std::get<std::string>(value));
      EXPECT_TRUE(saved) << key;
    }
    EXPECT_EQ(store->All(), values);
  }
  // The first store is closed by now, so these values can only come from the file. The comparison
  // includes the type: the text "42" does not equal the number 42.
  auto reopened = PreferenceStore::Open(file_);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_EQ(reopened->All(), values);
  EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(PreferenceStoreTest, OverwriteReplacesValueAndType) {
  {
    auto store = PreferenceStore::Open(file_);
    ASSERT_TRUE(store->SetInt("volume", 80));
    ASSERT_TRUE(store->SetString("volume", "loud"));
    ASSERT_TRUE(store->SetString("name", "first"));
    ASSERT_TRUE(store->SetInt("name", -3));
  }
  auto store = PreferenceStore::Open(file_);
  // Two keys and not four: writing a key with the other type replaces its row.
  EXPECT_EQ(store->All().size(), 2u);
  EXPECT_EQ(store->GetString("volume"), "loud");
  // The key holds text now, so the integer read falls back to 7; an 80 here would mean that the
  // old value had survived.
  EXPECT_EQ(store->GetInt("volume", 7), 7);
  EXPECT_EQ(store->GetInt("name"), -3);
  EXPECT_EQ(store->GetString("name", "none"), "none");
}

TEST(PreferenceStore, AbsentAndWrongTypedKeysReadAsDefault) {
  auto store = PreferenceStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetInt("absent", -9), -9);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("absent"));

  ASSERT_TRUE(store->SetString("text", "12"));
  // A stored 0 equals the default of GetInt, so only HasKey can tell it from an absent key.
  ASSERT_TRUE(store->SetInt("number", 0));
  // The text "12" is not converted; a value of the wrong type reads like an absent one.
  EXPECT_EQ(store->GetInt("text", 5), 5);
  EXPECT_EQ(store->GetString("number", "fallback"), "fallback");
  EXPECT_TRUE(store->HasKey("text"));
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_FALSE(store->HasKey("Text"));
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a file of zero bytes as a new database, so it must not be moved aside. With a log
  // next to it the same file counts as damaged, as the case WalBesideEmptyFile shows.
  WriteBytes(file_, "");
  {
    auto store = PreferenceStore::Open(file_);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(store->SetInt("level", 4));
  }
  EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("level"), 4);
  EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(PreferenceStoreTest, UncreatableFileKeepsValuesInMemory) {
  const fs::path file = dir_.Path() / "missing" / "prefs.db";
  auto store = PreferenceStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  // Returns true although nothing is saved to disk: a store without a file has no write that could
  // fail. Callers who need to know ask IsPersistent.
  EXPECT_TRUE(store->SetInt("level", 2));
  EXPECT_EQ(store->GetInt("level"), 2);
  // Opening must not create the missing folder either.
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(PreferenceStoreTest, FailedWriteReturnsFalseLogsKeyAndKeepsValue) {
  auto store = PreferenceStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  RunSql(file_, "DROP TABLE prefs;");  // another connection pulls the table away

  LogCapture log(dir_.Path() / "log.txt");
  // False means that the value did not reach the file, not that it is lost: the running game goes
  // on reading 3.
  EXPECT_FALSE(store->SetInt("music.volume", 3));
  EXPECT_EQ(store->GetInt("music.volume"), 3);
  const auto errors = log.ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("music.volume"), std::string::npos) << errors[0];
}

// ---- Damaged files ----

struct DamageCase {
  const char* name;
  // A plain function pointer, so lambdas in the table must not capture anything.
  void (*make)(const fs::path& file);
};

// GoogleTest finds this by its name and prints the case with it; otherwise it would show the raw
// bytes of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

void MakeGarbage(const fs::path& file) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(file, bytes);
}

void MakeFilledDatabase(const fs::path& file) {
  // Inserts 2000 rows with 100 characters each, about 200 kB without the keys, so the table
  // spreads over many pages and cutting the file in half takes a good part of them away.
  RunSql(file, std::string(kPrefsTable) +
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO prefs SELECT 'key.' || i, printf('%.100c', 'x') FROM n;");
}

void MakeTruncatedDatabase(const fs::path& file) {
  MakeFilledDatabase(file);
  // The header at the start stays whole, so the file still looks like a database although its
  // later pages are gone.
  fs::resize_file(file, fs::file_size(file) / 2);
}

void MakeTruncatedHeader(const fs::path& file) {
  MakeFilledDatabase(file);
  // An SQLite header is 100 bytes long, so the cut falls in the middle of it.
  fs::resize_file(file, 50);
}

// Healthy databases are here too: without a prefs table of the expected layout the whole file is
// moved aside. Unknown objects next to a good prefs table are instead removed one by one, as the
// repair cases further down show.
const DamageCase kDamageCases[] = {
    {"GarbageBytes", MakeGarbage},
    {"TruncatedDatabase", MakeTruncatedDatabase},
    {"TruncatedHeader", MakeTruncatedHeader},
    {"OtherTables", [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(level, stars); INSERT INTO scores VALUES(1, 3);"); }},
    {"PrefsWithOtherColumns",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs(name TEXT PRIMARY KEY, data); INSERT INTO prefs VALUES('a', 1);"); }},
    // Declared as integers, the values would turn stored digits into numbers.
    {"PrefsTableOfAnotherType",
     [](const fs::path& file) {
       RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES('a', 1);");
     }},
    // SQLite would delete a log that sits beside an empty database.
    {"WalBesideEmptyFile",
     [](const fs::path& file) {
       WriteBytes(file, "");
       WriteBytes(WithSuffix(file, "-wal"), "log frames from an earlier run");
     }},
    {"Directory",
     [](const fs::path& file) {
       fs::create_directory(file);
       WriteBytes(file / "inside.txt", "keep me");
     }},
};

class PreferenceStoreDamageTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, MovesFileAsideAndStartsEmpty) {
  GetParam().make(file_);
  std::map<std::string, std::string> before;  // suffix -> contents
  for (const char* suffix : {"", "-wal"}) {
    if (fs::exists(WithSuffix(file_, suffix))) before[suffix] = Contents(WithSuffix(file_, suffix));
  }
  // Guards against a maker that wrote nothing, for which the comparison loop below would pass
  // without checking anything.
  ASSERT_FALSE(before.empty());
  // The -shm file is an index that SQLite can rebuild from the log, so only its presence is
  // compared and not its bytes.
  const bool hadShm = fs::exists(WithSuffix(file_, "-shm"));

  LogCapture log(dir_.Path() / "log.txt");
  auto store = PreferenceStore::Open(file_);
  // Read before the store is written to, so that the count of 1 below covers only the open.
  const auto errors = log.ErrorLines();
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->All().empty());

  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  // The log has to move together with its main file and under the same new name, since SQLite
  // finds it by name alone.
  for (const auto& [suffix, contents] : before) {
    EXPECT_EQ(Contents(WithSuffix(broken[0], suffix)), contents) << "companion '" << suffix << "'";
  }
  EXPECT_EQ(fs::exists(WithSuffix(broken[0], "-shm")), hadShm);
  // One line for the whole move, and it must tell where the old file went.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(broken[0].string()), std::string::npos) << errors[0];

  EXPECT_TRUE(store->SetInt("after", 5));
  EXPECT_TRUE(store->SetString("name", "new"));
  // Closes the store so that the reopened one reads what is on disk.
  store.reset();
  auto reopened = PreferenceStore::Open(file_);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_EQ(reopened->All(), (std::map<std::string, PrefValue>{{"after", 5}, {"name", "new"}}));
  // Still one: the new file has to pass the check that the damaged one failed.
  EXPECT_EQ(BrokenFiles().size(), 1u);
}

// The case name becomes part of the test name, so it may hold only characters that GoogleTest
// allows there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Files that are good but for some rows or schema objects ----

constexpr const char* kGoodRows = "INSERT INTO prefs VALUES('a', 1), ('name', 'text');";

// A file with the right prefs table and two good rows, to which the SQL adds something the store
// has no use for.
struct RepairCase {
  const char* name;
  const char* sql;  // run after the good rows
  std::vector<std::string> dropped;  // what the log names
  bool inWal = false;  // `sql` is left in the write-ahead log, not checkpointed
};

void PrintTo(const RepairCase& repair, std::ostream* out) { *out << repair.name; }

void MakeRepairCase(const fs::path& file, const RepairCase& repair) {
  if (!repair.inWal) {
    RunSql(file, std::string(kPrefsTable) + kGoodRows + repair.sql);
    return;
  }
  // Two connections are needed. The first closes normally, which moves the good rows into the main
  // file; the second leaves only the rows of this case in the log.
  RunSql(file, std::string("PRAGMA journal_mode=WAL;") + kPrefsTable + kGoodRows);
  RunSql(file, std::string("PRAGMA journal_mode=WAL;") + repair.sql, /*keepWal=*/true);
}

std::vector<std::string> SchemaNames(const fs::path& file) {
  sqlite3* db = nullptr;
  std::vector<std::string> names;
  // Read-only, so that looking at the schema cannot create a missing file; in that case the list
  // stays empty.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master ORDER BY name",
        [](void* list, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(list)->push_back(values[0]);
          // Any other result would make SQLite stop after this row.
          return 0;
        },
        &names, nullptr);
  }
  // Runs after a failed open as well, because SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return names;
}

// The last texts are looked for after the word "dropped " inside a log line, so an entry may stop
// early, as "key 'music'" does. 2147483648 is one more than the largest int32_t. In the odd table
// name the doubled quote is SQL's way to write a single one, and the log shows it single.
const RepairCase kRepairCases[] = {
    {"RealValue", "INSERT INTO prefs VALUES('music', 0.5);", {"key 'music', which holds a real number"}},
    {"BlobValue", "INSERT INTO prefs VALUES('icon', x'00ff');", {"key 'icon', which holds a blob"}},
    {"IntegerBeyond32Bits", "INSERT INTO prefs VALUES('coins', 2147483648);", {"key 'coins', which holds 2147483648"}},
    {"BlobKey", "INSERT INTO prefs VALUES(x'6b', 1);", {"the row whose key is a blob"}},
    {"NullKey", "INSERT INTO prefs VALUES(NULL, 1);", {"the row whose key is null"}},
    // The log must be copied along and the row dropped from it.
    {"BadRowInWal", "INSERT INTO prefs VALUES('music', 0.5);", {"key 'music'"}, true},
    // It would empty the store at the next new key.
    {"Trigger", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;", {"the trigger 'wipe'"}},
    // It would stop the bad row from going, unless triggers go first.
    {"TriggerGuardingABadRow",
     "CREATE TRIGGER guard BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"
     "INSERT INTO prefs VALUES('music', 0.5);",
     {"the trigger 'guard'", "key 'music'"}},
    {"View", "CREATE VIEW everything AS SELECT * FROM prefs;", {"the view 'everything'"}},
    {"OtherTable", "CREATE TABLE scores(level, stars); INSERT INTO scores VALUES(1, 3);", {"the table 'scores'"}},
    {"OtherTableWithAnOddName", "CREATE TABLE \"odd \"\" name\"(x);", {"the table 'odd \" name'"}},
    {"IndexOnTheValues", "CREATE INDEX by_value ON prefs(value);", {"the index 'by_value'"}},
};

class PreferenceStoreRepairTest : public PreferenceStoreTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(PreferenceStoreRepairTest, DropsWhatTheStoreCannotUseAndKeepsTheRestAndACopy) {
  MakeRepairCase(file_, GetParam());
  // Taken before the open, because the repair changes the file in place.
  std::map<std::string, std::string> before;  // suffix -> contents
  for (const char* suffix : {"", "-wal"}) {
    if (fs::exists(WithSuffix(file_, suffix))) before[suffix] = ReadBytes(WithSuffix(file_, suffix));
  }
  const std::map<std::string, PrefValue> good = {{"a", 1}, {"name", "text"}};

  LogCapture log(dir_.Path() / "log.txt");
  auto store = PreferenceStore::Open(file_);
  const auto errors = log.ErrorLines();
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->All(), good);

  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  // The copy must hold the state from before the repair, byte for byte, log included, so that
  // nothing dropped is lost for good.
  for (const auto& [suffix, contents] : before) {
    EXPECT_EQ(ReadBytes(WithSuffix(broken[0], suffix)), contents) << "companion '" << suffix << "'";
  }
  // Looks through all error lines, since a repair may log several, unlike the move of a damaged
  // file.
  const auto logged = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  for (const std::string& dropped : GetParam().dropped) EXPECT_TRUE(logged("dropped " + dropped)) << dropped;
  EXPECT_TRUE(logged(broken[0].string()));

  // Inserting a new key is what fires the trigger of the "Trigger" case. Had it survived, the
  // reopened store below would have lost all its rows.
  EXPECT_TRUE(store->SetInt("after", 5));
  store.reset();
  auto expected = good;
  expected["after"] = 5;
  EXPECT_EQ(PreferenceStore::Open(file_)->All(), expected);
  EXPECT_EQ(BrokenFiles().size(), 1u) << "the file is good now";
  // The second name is the index that SQLite creates for the text primary key; nothing else may
  // remain.
  EXPECT_EQ(SchemaNames(file_), (std::vector<std::string>{"prefs", "sqlite_autoindex_prefs_1"}));
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, PreferenceStoreRepairTest, ::testing::ValuesIn(kRepairCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Another connection holding the lock ----

// The write lock of a file, held from a second connection for the life of the guard.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first write
    // and lock nothing here.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStoreTest, WritesThatFindTheFileLockedAreSavedOnceItIsFree) {
  for (const bool writeAgain : {true, false}) {
    SCOPED_TRACE(writeAgain ? "saved with the next write" : "saved when the store closes");
    // Separate folders, so that the second pass does not find the rows saved by the first.
    const fs::path file = dir_.Path() / (writeAgain ? "again" : "closing") / "prefs.db";
    fs::create_directories(file.parent_path());
    std::map<std::string, PrefValue> expected = {{"before", 1}, {"a", 2}, {"b", "x"}};

    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->SetInt("before", 1));
    {
      // The braces give the lock back before the next write or the close, which must find the file
      // free.
      WriteLock lock(file);
      // False reports that the value is not in the file yet. The store keeps it, answers reads
      // with it and saves it later.
      EXPECT_FALSE(store->SetInt("a", 2));
      EXPECT_FALSE(store->SetString("b", "x"));
      EXPECT_EQ(store->GetInt("a"), 2);
    }
    // Without this write, closing the store is the only chance left to save "a" and "b".
    if (writeAgain) {
      EXPECT_TRUE(store->SetInt("c", 3));
      expected["c"] = 3;
    }
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->All(), expected);
  }
}

TEST_F(PreferenceStoreTest, MovingAsideNeverReplacesEarlierBrokenFiles) {
  // Take the plain name and the "-2" log name for every second the open may fall in.
  std::vector<std::string> stamps;
  // The store names the file after the time of the open, which the test cannot know exactly, so
  // ten seconds are prepared.
  const DateTime start = SystemClock().Now();
  for (int second = 0; second < 10; ++second) {
    const DateTime t = start.AddSeconds(second);
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.Year(), t.Month(), t.Day(), t.Hour(),
                                          t.Minute(), t.Second());
    stamps.push_back(stamp);
    WriteBytes(WithSuffix(file_, std::string(".broken-") + stamp), "earlier main");
    // The main file could take the name ending in "-2", but its log could not. The number has to
    // be free for both, so the store must go on to "-3".
    WriteBytes(WithSuffix(file_, std::string(".broken-") + stamp + "-2-wal"), "earlier log");
  }
  // An empty file with a log beside it is one of the damage cases, so the open has to move both.
  WriteBytes(file_, "");
  WriteBytes(WithSuffix(file_, "-wal"), "damaged log");

  auto store = PreferenceStore::Open(file_);
  EXPECT_TRUE(store->IsPersistent());

  int moved = 0;
  for (const auto& stamp : stamps) {
    const fs::path base = WithSuffix(file_, ".broken-" + stamp);
    EXPECT_EQ(ReadBytes(base), "earlier main");
    EXPECT_EQ(ReadBytes(WithSuffix(base, "-2-wal")), "earlier log");
    // Using "-2" for the main file alone would pair it with a log from an earlier accident.
    EXPECT_FALSE(fs::exists(WithSuffix(base, "-2")));
    if (fs::exists(WithSuffix(base, "-3"))) {
      ++moved;
      EXPECT_EQ(ReadBytes(WithSuffix(base, "-3")), "");
      EXPECT_EQ(ReadBytes(WithSuffix(base, "-3-wal")), "damaged log");
    }
  }
  // Only the second in which the open fell may have received the moved pair.
  EXPECT_EQ(moved, 1);
}

// ---- Transactions ----

// A second connection sees what the file holds; inside a transaction the writer already reads
// its own values, the file gets them only when the outermost scope ends.
TEST_F(PreferenceStoreTest, TransactionWritesReachTheFileTogetherWhenTheOutermostScopeEnds) {
  auto store = PreferenceStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  ASSERT_TRUE(store->SetInt("coins", 500));
  // Opens the file through a second store, which sees only what is committed; -1 stands for a key
  // that is not there.
  const auto onFile = [&](const std::string& key) { return PreferenceStore::Open(file_)->GetInt(key, -1); };
  {
    PreferenceTransaction outer(*store);
    EXPECT_TRUE(store->SetInt("coins", 200));
    {
      PreferenceTransaction inner(*store);
      EXPECT_TRUE(store->SetInt("owned", 1));
    }
    // The writer reads its own uncommitted values, 200 and 1, while the file still says 500 and
    // has no "owned".
    EXPECT_EQ(store->GetInt("coins"), 200);
    EXPECT_EQ(store->GetInt("owned"), 1);
    EXPECT_EQ(onFile("coins"), 500) << "the inner scope's end commits nothing";
    EXPECT_EQ(onFile("owned"), -1);
  }
  // Ending the outer scope brings both changes at once: coins go from 500 to 200, and owned from
  // absent to 1.
  EXPECT_EQ(onFile("coins"), 200);
  EXPECT_EQ(onFile("owned"), 1);
  EXPECT_TRUE(store->SetInt("after", 2));
  EXPECT_EQ(onFile("after"), 2) << "writes after the transaction commit one by one again";
}

// The listener copies the file to lasting storage in the browser: at each call the file must
// already hold every write acknowledged so far, and a write that did not reach it calls nothing.
TEST_F(PreferenceStoreTest, CommitListenerRunsOncePerCommitThatReachedTheFile) {
  auto store = PreferenceStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  std::vector<std::map<std::string, PrefValue>> seenOnFile;
  // Opening the file inside the listener works as a check only because the commit is complete by
  // the time it is called.
  store->SetCommitListener([&] { seenOnFile.push_back(PreferenceStore::Open(file_)->All()); });

  ASSERT_TRUE(store->SetInt("coins", 500));
  ASSERT_EQ(seenOnFile.size(), 1u);
  EXPECT_EQ(seenOnFile[0], (std::map<std::string, PrefValue>{{"coins", 500}}));
  {
    PreferenceTransaction outer(*store);
    store->SetInt("coins", 200);
    {
      PreferenceTransaction inner(*store);
      store->SetString("skin", "ninja");
    }
    EXPECT_EQ(seenOnFile.size(), 1u) << "nothing is committed before the outermost scope ends";
  }
  // The two writes of the nested scopes make one commit, so the count goes from 1 to 2 and not to
  // 3.
  ASSERT_EQ(seenOnFile.size(), 2u);
  EXPECT_EQ(seenOnFile[1], (std::map<std::string, PrefValue>{{"coins", 200}, {"skin", "ninja"}}));
  {
    WriteLock lock(file_);
    EXPECT_FALSE(store->SetInt("coins", 1));
  }
  EXPECT_EQ(seenOnFile.size(), 2u) << "a write that found the file locked reached nothing";

  auto memory = PreferenceStore::InMemory();
  int memoryCalls = 0;
  memory->SetCommitListener([&] { ++memoryCalls; });
  memory->SetInt("coins", 3);
  EXPECT_EQ(memoryCalls, 0) << "a store without a file commits nothing";
}

// ---- Durability ----

// The child writes until killed and reports each write that returned true; every reported
// write must be in the file afterwards, and the file must open clean.
TEST_F(PreferenceStoreTest, ReturnedWritesSurviveKill) {
  // Far more writes than the child gets to before the kill, so it does not finish by itself first.
  constexpr int32_t kMaxWrites = 1'000'000;
  constexpr int32_t kKillAfter = 400;
  constexpr auto kTimeout = std::chrono::seconds(30);
  // The round is part of the key, so a later round adds rows instead of overwriting: round 1 with
  // i = 4 gives "r1.k4".
  const auto key = [](int round, int32_t i) { return "r" + std::to_string(round) + ".k" + std::to_string(i); };
  // Lengths vary so that the kill can hit small and larger writes. The number at the end keeps
  // texts of equal padding apart: 301 gives one v followed by 301.
  const auto text = [](int32_t i) { return std::string(static_cast<size_t>(i % 300), 'v') + std::to_string(i); };

  // The rounds share one file, so the second and third start from what a killed process left.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const ForkedChild forked = ForkWithPipe([&](int writer) {
      // Opened inside the child, because an SQLite connection must not be carried across a fork.
      auto store = PreferenceStore::Open(file_);
      if (!store->IsPersistent()) return 2;
      for (int32_t i = 0; i < kMaxWrites; ++i) {
        const bool saved = i % 2 == 0 ? store->SetInt(key(round, i), i * 7 - 1) : store->SetString(key(round, i), text(i));
        // Return codes instead of assertions, since a failure recorded in the child would not
        // reach the results of the parent.
        if (!saved) return 3;
        // Sent only after the store returned true, so an index in the pipe stands for a promise
        // that the value is saved.
        if (write(writer, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 4;
      }
      return 0;
    });
    ASSERT_GE(forked.pid, 0);
    const pid_t child = forked.pid;
    const int fromChild = forked.reader;

    int32_t reported = 0;
    bool inOrder = true;
    bool killed = false;
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      // After the kill the loop goes on reading: reports still in the pipe were promised too and
      // have to be checked.
      if (!killed && reported >= kKillAfter) {
        kill(child, SIGKILL);
        killed = true;
      }
      pollfd readable{fromChild, POLLIN, 0};
      // Waits at most 100 ms at a time, so that a silent child cannot keep the loop from seeing
      // its deadline.
      if (poll(&readable, 1, 100) <= 0) continue;
      int32_t index = 0;
      const ssize_t got = read(fromChild, &index, sizeof index);
      if (got <= 0) break;  // the child is gone
      // Reports count up from 0, so the number received so far is also the index expected next.
      if (got != static_cast<ssize_t>(sizeof index) || index != reported) {
        inOrder = false;
        break;
      }
      ++reported;
    }
    // Covers the ways out of the loop on which the child was not killed, since waitpid would
    // otherwise wait for it. For a child that is already dead it changes nothing: its id stays
    // taken until waitpid collects it.
    kill(child, SIGKILL);
    close(fromChild);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(inOrder) << "garbled report after " << reported << " writes";
    // A child that stopped by itself would leave a cleanly closed file, and the round would prove
    // nothing.
    ASSERT_TRUE(killed) << "the child reported " << reported << " writes before it stopped or timed out";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // Opened after waitpid, when the child is gone and no longer holds a lock on the file.
    auto store = PreferenceStore::Open(file_);
    ASSERT_TRUE(store->IsPersistent());
    // Traces of an interrupted write are normal after a kill and must not be mistaken for damage.
    EXPECT_TRUE(BrokenFiles().empty());
    // Only reported writes are required. One more may be in the file, if the kill fell between the
    // save and its report.
    for (int32_t i = 0; i < reported; ++i) {
      if (i % 2 == 0) {
        // The default cannot pass for a stored value, because i * 7 - 1 is at least -1.
        ASSERT_EQ(store->GetInt(key(round, i), -12345), i * 7 - 1) << key(round, i);
      } else {
        ASSERT_EQ(store->GetString(key(round, i)), text(i)) << key(round, i);
      }
    }
  }
}

}  // namespace
