#pragma once
// Engine log: normal, warning and error lines to stderr and, once opened, to a log file.

#include <filesystem>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace Log {

enum class Level { Normal, Warning, Error };

// Adds a log file (appended) beside stderr. Safe to call again with another file.
void OpenFile(const std::filesystem::path& file);
// Back to stderr only; the file is flushed and closed.
void CloseFile();
// Lines below this level are dropped everywhere.
void SetMinimumLevel(Level level);
// Lines below this level stay off stderr but still reach the log file (command-line tools
// keep stderr for problems with Warning).
void SetConsoleLevel(Level level);

void Write(Level level, std::string_view line);

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Normal, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log
