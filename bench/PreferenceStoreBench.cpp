/*
 * Times single integer reads and committed integer writes against a preference store kept in a
 * real file. Each benchmark builds its own fixture, which fills the store before the timed loop
 * starts and deletes its directory when the function returns.
 */
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 300;

// A file-backed store in its own temp directory, holding kKeys integer keys.
class BenchStore {
 public:
  BenchStore() {
    // The process id and a random number keep two fixtures from sharing a directory.
    dir_ = fs::temp_directory_path() /
           ("blastpath-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device()()));
    fs::create_directories(dir_);
    store_ = PreferenceStore::Open(dir_ / "prefs.db");
    for (int i = 0; i < kKeys; ++i) {
      keys_.push_back("settings.option." + std::to_string(i));
      store_->SetInt(keys_.back(), i);
    }
  }
  ~BenchStore() {
    // The store goes first, so the directory is not removed while it is still open.
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  PreferenceStore& Store() { return *store_; }
  const std::string& Key(size_t i) const { return keys_[i % keys_.size()]; }

 private:
  fs::path dir_;
  std::unique_ptr<PreferenceStore> store_;
  std::vector<std::string> keys_;
};

void BM_PrefGetInt(benchmark::State& state) {
  BenchStore bench;
  size_t next = 0;
  for (auto _ : state) {
    // 7 shares no factor with 300, so the keys are all visited before one repeats: 0, 7, ... 294,
    // then 301 wraps to 1.
    benchmark::DoNotOptimize(bench.Store().GetInt(bench.Key(next++ * 7)));
  }
}
BENCHMARK(BM_PrefGetInt);

// One committed transaction per call.
void BM_PrefSetIntCommitted(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Store().IsPersistent()) {
    state.SkipWithError("the store did not open a file");
    return;
  }
  size_t next = 0;
  int32_t value = 0;
  for (auto _ : state) {
    if (!bench.Store().SetInt(bench.Key(next++ * 7), ++value)) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_PrefSetIntCommitted);

}  // namespace
