/*
 * Spawns a program with both output streams on one pipe, collects what it writes until end of
 * file, then reaps it. One deadline, set after the spawn, covers both the reading and the waiting.
 * When it passes, the child is killed and reaped, and the result keeps the output so far with
 * exitCode at -1.
 */
#include "platform/notify/ProcessRun.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  ProcessResult result;
  if (argv.empty()) return result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // dup2 leaves close-on-exec off on the copies, so the child keeps these while the pipe's own
  // descriptors close at exec.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, the read below would not see end of file.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return result;
  }
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool timedOut = false;
  for (;;) {
    // Truncated to whole milliseconds: with 0.6 ms left the count is 0, which already counts as a
    // timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd reader{fds[0], POLLIN, 0};
    const int ready = poll(&reader, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    char buffer[4096];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the program closed its output: it has ended or is about to
    result.output.append(buffer, static_cast<size_t>(got));
  }
  close(fds[0]);
  // A program may close its output before it ends: it still gets until the deadline.
  int status = 0;
  pid_t ended = 0;
  // WNOHANG gives 0 while the child runs, its pid once it has ended, and -1 on an error, which
  // ends the loop with exitCode still -1.
  while (!timedOut && (ended = waitpid(pid, &status, WNOHANG)) == 0) {
    timedOut = std::chrono::steady_clock::now() >= deadline;
    if (!timedOut) usleep(1000);
  }
  if (timedOut) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return result;
  }
  if (ended == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
