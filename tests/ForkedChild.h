#pragma once
// A child process for durability tests: it runs a body that reports to the parent through a
// pipe and is usually killed by the parent in the middle of its work.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

struct ForkedChild {
  pid_t pid = -1;   // -1 when the fork or the pipe failed
  int reader = -1;  // the parent's end of the pipe
};

// Runs `body(writer)` in a forked child, which ends with _exit(the body's result, or 0 for a body
// that returns nothing) and never returns from here. The parent gets the child's id and the pipe's reading end.
template <typename Body>
ForkedChild ForkWithPipe(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if constexpr (std::is_void_v<decltype(body(fds[1]))>) {
      body(fds[1]);
      _exit(0);
    } else {
      _exit(body(fds[1]));
    }
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

// In the child: tells the parent that the point to be killed at is reached, then waits for it
// (a child whose pipe broke ends with 3).
[[noreturn]] inline void SignalReady(int writer) {
  const char byte = 1;
  if (write(writer, &byte, 1) != 1) _exit(3);
  for (;;) pause();
}

// In the parent: waits for the child's signal (or its end), kills and reaps it. True when the
// child signalled; `status` gets its wait status.
inline bool KillWhenSignalled(const ForkedChild& child, int& status) {
  char byte = 0;
  const bool reached = read(child.reader, &byte, 1) == 1;
  close(child.reader);
  kill(child.pid, SIGKILL);
  status = 0;
  return waitpid(child.pid, &status, 0) == child.pid && reached;
}
