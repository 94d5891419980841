/*
 * Hands a list of closures to the background worker and follows it from the main thread by polling
 * the number of finished jobs. The closures write to plain locals of the test, which must
 * therefore outlive the worker and be read only once a poll or the worker's destruction shows that
 * the job is over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/BackgroundJobs.h"

namespace {

// Polls until `count` jobs are done, giving the worker real time; gives up after about 10 s.
size_t PollUntil(BackgroundJobs& jobs, size_t count) {
  size_t finished = jobs.Poll();
  for (int i = 0; i < 10000 && finished < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    finished = jobs.Poll();
  }
  return finished;
}

TEST(BackgroundJobsTest, JobsRunInOrderOffTheMainThreadAndTheirResultsAreReadOnceCounted) {
  constexpr size_t kJobs = 20;
  // No lock guards this: it holds only while jobs run one after another and a counted job's writes
  // can be seen by the polling thread.
  std::vector<size_t> order;
  std::vector<std::thread::id> threads(kJobs);
  std::vector<std::function<void()>> work;
  for (size_t i = 0; i < kJobs; ++i)
    work.push_back([i, &order, &threads] {
      order.push_back(i);
      threads[i] = std::this_thread::get_id();
    });
  BackgroundJobs jobs(std::move(work));
  ASSERT_EQ(PollUntil(jobs, kJobs), kJobs);
  EXPECT_EQ(jobs.Poll(), kJobs) << "never more than there are";

  std::vector<size_t> expected(kJobs);
  for (size_t i = 0; i < kJobs; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  for (const std::thread::id thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(BackgroundJobsTest, CancellingSkipsTheJobsNotStartedAndWaitsForTheRunningOne) {
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  bool firstFinished = false;
  bool secondRan = false;
  {
    BackgroundJobs jobs({[&] {
                           started = true;
                           while (!release) std::this_thread::yield();
                           firstFinished = true;
                         },
                         [&] { secondRan = true; }});
    while (!started) std::this_thread::yield();
    // `started` is set by now and `release` is not, so the first job is caught mid-run.
    jobs.Cancel();
    release = true;
    // 0 or 1, depending on whether the released job has ended yet.
    EXPECT_LE(jobs.Poll(), 1u);
  }  // the first job is still running here: destruction waits for it
  EXPECT_TRUE(firstFinished);
  EXPECT_FALSE(secondRan);
}

}  // namespace
