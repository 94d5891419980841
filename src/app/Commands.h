#pragma once
// What the command line runs; main.cpp only parses the arguments.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct CommonOptions {
  std::optional<std::filesystem::path> dataDir;
  std::optional<uint64_t> seed;
  bool watchAds = true;
};

struct RunOptions {
  bool headless = false;
  std::optional<long long> frames;  // none: until interrupted
};

// Each returns the process exit code.
int RunGame(const CommonOptions& common, const RunOptions& run);
int PrefsDump(const CommonOptions& common);
int PrefsGet(const CommonOptions& common, const std::string& key);
int PrefsSet(const CommonOptions& common, const std::string& key, const std::string& value);
