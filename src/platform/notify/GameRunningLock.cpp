/*
 * Guards a file with an exclusive flock tied to the open descriptor, which the kernel releases
 * even when the process dies, so a file left behind does not count as held.
 */
#include "platform/notify/GameRunningLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

GameRunningLock::GameRunningLock(const std::filesystem::path& file) {
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

GameRunningLock::~GameRunningLock() {
  if (fd_ >= 0) close(fd_);
}

bool GameRunningLock::IsHeld(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared request conflicts with the exclusive lock but not with other probes.
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
  close(fd);
  return held;
}
