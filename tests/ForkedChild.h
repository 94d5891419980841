#pragma once
// A child process for durability tests: it runs a body that reports to the parent through a
// pipe and is usually killed by the parent in the middle of its work.

#include <sys/types.h>
#include <unistd.h>

struct ForkedChild {
  pid_t pid = -1;   // -1 when the fork or the pipe failed
  int reader = -1;  // the parent's end of the pipe
};

// Runs `body(writer)` in a forked child, which ends with _exit(the body's result) and never
// returns from here. The parent gets the child's id and the pipe's reading end.
template <typename Body>
ForkedChild ForkWithPipe(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    _exit(body(fds[1]));
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}
