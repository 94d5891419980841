/*
 * Moves or copies a file and its companions to unused names that share one timestamp.
 * KeepBrokenFile picks the rename or the copy helper, then tries numbered names until one is free
 * for the whole set. Both helpers return 0 or an errno value, and EEXIST for the main file leads
 * to the next name, while other errors end the attempt with a message.
 */
#include "platform/BrokenFileKeeper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/fmt/fmt.h>

#include "platform/Clock.h"

namespace fs = std::filesystem;

namespace {

// Names tried per second before keeping is given up.
constexpr int kMaxBrokenSuffix = 1000;
constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing `to`; 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean that the flag or the call is not supported, so the fallback below is tried; any
  // other error is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // No atomic no-replace rename on this system or file system: check, then rename.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Copies without ever replacing `to` and flushes the copy, so that it is on disk before the
// original changes; 0 or an errno value.
int CopyNoReplace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::copy_file(from, to, fs::copy_options::none, ec)) return ec ? ec.value() : EEXIST;
  const int fd = ::open(to.c_str(), O_RDONLY);
  if (fd < 0) return errno;
  // The error is saved before close(), which could overwrite errno.
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

std::string Timestamp() {
  const DateTime now = SystemClock().Now();
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                     now.Second());
}

}  // namespace

std::variant<KeptFile, std::string> KeepBrokenFile(const fs::path& file, KeepBy how) {
  const auto keep = how == KeepBy::Moving ? RenameNoReplace : CopyNoReplace;
  const std::string stamp = Timestamp();
  for (int attempt = 1; attempt <= kMaxBrokenSuffix; ++attempt) {
    fs::path target = WithSuffix(file, ".broken-" + stamp);
    // The first try has no number; the second ends in "-2".
    if (attempt > 1) target += fmt::format("-{}", attempt);
    // The companion names must be free too, or a leftover -wal could end up beside a file it does
    // not belong to.
    if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;

    // The main file may be missing while companions remain; those are then kept alone.
    if (Exists(file)) {
      const int error = keep(file, target);
      // The name was taken after the check above, so try the next one.
      if (error == EEXIST) continue;
      if (error != 0) return fmt::format("cannot keep {} as {}: {}", file.string(), target.string(), std::strerror(error));
    }
    std::string kept;
    int keptCount = 0;
    for (const char* suffix : kCompanions) {
      const fs::path companion = WithSuffix(file, suffix);
      if (!Exists(companion)) continue;
      const int error = keep(companion, WithSuffix(target, suffix));
      // Even EEXIST ends the attempt here: the main file may already be at the target, and a new
      // name would split the set.
      if (error != 0) {
        return fmt::format("cannot keep {} as {}: {}", companion.string(), WithSuffix(target, suffix).string(),
                           std::strerror(error));
      }
      kept += keptCount++ == 0 ? suffix : std::string(" and ") + suffix;
    }
    if (keptCount == 0) return KeptFile{target, ""};
    return KeptFile{target, " (with its " + kept + (keptCount > 1 ? " files)" : " file)")};
  }
  return fmt::format("every name {}.broken-{}[-N] is taken", file.string(), stamp);
}
