/*
 * Runs a list of jobs in order and counts the finished ones, on a worker thread or, without
 * threads, one per Poll on the caller's thread.
 */
#include "platform/BackgroundJobs.h"

#if BLASTPATH_BACKGROUND_THREAD

BackgroundJobs::BackgroundJobs(std::vector<std::function<void()>> jobs) : jobs_(std::move(jobs)) {
  worker_ = std::thread([this] { RunAll(); });
}

BackgroundJobs::~BackgroundJobs() {
  Cancel();
  // Blocks until the running job returns; destroying a thread that is still joinable would end the
  // program.
  worker_.join();
}

// Acquire pairs with the release store in RunAll.
size_t BackgroundJobs::Poll() { return finished_.load(std::memory_order_acquire); }

void BackgroundJobs::RunAll() {
  for (size_t i = 0; i < jobs_.size() && !cancelled_; ++i) {
    jobs_[i]();
    // Release: what the job wrote is visible to whoever reads this count.
    finished_.store(i + 1, std::memory_order_release);
  }
}

#else

BackgroundJobs::BackgroundJobs(std::vector<std::function<void()>> jobs) : jobs_(std::move(jobs)) {}

BackgroundJobs::~BackgroundJobs() = default;

size_t BackgroundJobs::Poll() {
  if (finished_ < jobs_.size() && !cancelled_) {
    jobs_[finished_]();
    ++finished_;
  }
  return finished_;
}

#endif
