#pragma once
// Key-value preference store: 32-bit integers and strings by text key, kept in one SQLite file.
// Reads come from memory (the file is loaded once); every write goes through to the file and is
// committed before the call returns, so a killed process loses no write that returned true.
// Writes inside a PreferenceTransaction are committed together when it ends instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

using PrefValue = std::variant<int32_t, std::string>;

class PreferenceStore {
 public:
  // Opens or creates the store in `file`. A damaged or unreadable file is moved aside as
  // "<name>.broken-<date>" with an error in the log, and the store starts empty. A file that is
  // good but for some rows the store cannot read (a real number, a blob, an integer past 32
  // bits) or for schema objects it does not make (tables, views, triggers) is copied that way
  // instead; then those rows and objects are dropped and logged, and the rest is kept.
  // If the file cannot be opened or created at all, the store keeps its values in memory only
  // and logs an error.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // A store that is never written to disk (tests, tools).
  static std::unique_ptr<PreferenceStore> InMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that is absent, or that holds the other type, reads as the default.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // The value is visible to reads at once; false when it could not be committed to the file
  // (the error is logged). Such a value is written again with the next write, and when the
  // store closes. A file locked by another connection is waited for a fraction of a second.
  bool SetInt(const std::string& key, int32_t value);
  bool SetString(const std::string& key, const std::string& value);

  // While a transaction is open, writes are visible to reads at once and return true; they reach
  // the file in one SQLite transaction when the outermost transaction ends, so a killed process
  // keeps either all of them or none. Prefer PreferenceTransaction to calling these directly.
  void BeginTransaction();
  // False when the writes could not be committed (logged, and kept to be saved later).
  bool CommitTransaction();

  // Every key and value, sorted by key.
  const std::map<std::string, PrefValue>& All() const { return values_; }

  // Whether writes reach a file (false for InMemory and after a failed open).
  bool IsPersistent() const;

  // Called after each commit that reached the file: a write outside a transaction, or the end
  // of the outermost transaction. Where the file itself is not yet lasting storage (a browser
  // keeps it in memory), the listener copies it there.
  void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

 private:
  class Database;
  PreferenceStore();
  bool Set(const std::string& key, PrefValue value);
  // Writes the unsaved keys and tells the listener when that worked.
  bool Commit();

  std::map<std::string, PrefValue> values_;
  std::set<std::string> unsaved_;  // keys whose value the file does not hold yet
  std::unique_ptr<Database> database_;
  int transactionDepth_ = 0;  // open transactions; writes wait for the outermost to end
  std::function<void()> commitListener_;
};

// Writes made while it lives are committed together when the outermost one goes out of scope.
// Nested scopes join the outer one.
class PreferenceTransaction {
 public:
  explicit PreferenceTransaction(PreferenceStore& store) : store_(store) { store_.BeginTransaction(); }
  ~PreferenceTransaction() { store_.CommitTransaction(); }
  PreferenceTransaction(const PreferenceTransaction&) = delete;
  PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

 private:
  PreferenceStore& store_;
};
