#pragma once
// Pure computations run in order on one worker thread, so that the main thread keeps its frames
// short. A job may touch only what it was given and its own result slot; the main thread reads
// job i's result once Poll() exceeds i. Where threads are missing (a web build without them)
// each Poll runs the next job itself: slower frames, the same results.

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BLASTPATH_BACKGROUND_THREAD 0
#else
#define BLASTPATH_BACKGROUND_THREAD 1
#include <thread>
#endif

class BackgroundJobs {
 public:
  explicit BackgroundJobs(std::vector<std::function<void()>> jobs);
  // Cancels, then waits for the job that is running.
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // How many jobs have finished; they finish in order.
  size_t Poll();
  // The jobs not started yet never run; the running one finishes.
  void Cancel() { cancelled_ = true; }

 private:
  std::vector<std::function<void()>> jobs_;
  std::atomic<size_t> finished_{0};
  std::atomic<bool> cancelled_{false};
#if BLASTPATH_BACKGROUND_THREAD
  void RunAll();

  std::thread worker_;
#endif
};
