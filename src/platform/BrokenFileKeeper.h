#pragma once
// Keeps a damaged SQLite file beside itself before anything fixes or replaces it: the file and
// its -wal and -shm companions go to "<file>.broken-<date>-<time>[-N]" plus the same suffixes,
// so the set still opens together. An earlier kept file is never replaced.

#include <filesystem>
#include <string>
#include <variant>

enum class KeepBy {
  Moving,  // the file makes way for a fresh one
  Copying  // the file stays to be repaired; the copy is flushed to disk first
};

struct KeptFile {
  std::filesystem::path target;
  std::string companions;  // " (with its -wal and -shm files)", or empty
};

// Where the file went, or why it could not be kept.
std::variant<KeptFile, std::string> KeepBrokenFile(const std::filesystem::path& file, KeepBy how);
