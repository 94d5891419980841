/*
 * Sends log lines through one spdlog logger with a stderr sink and, while a file is open, a second
 * sink for it. The logger's level filters for both; each sink can then filter further.
 */
#include "platform/Log.h"

#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Log {
namespace {

// Built on first use, so a line logged during static initialisation elsewhere finds it ready.
const std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
  static const std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  return sink;
}

std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = std::make_shared<spdlog::logger>("blastpath", ConsoleSink());
    made->set_pattern("[%H:%M:%S.%e] [%l] %v");
    made->set_level(spdlog::level::info);
    // Flushes after each line of info level or above, so the file is current even if the process
    // dies.
    made->flush_on(spdlog::level::info);
    return made;
  }();
  return logger;
}

std::shared_ptr<spdlog::sinks::sink> fileSink;

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Normal: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void OpenFile(const std::filesystem::path& file) {
  // Removes the earlier file's sink first, or lines would go to both files.
  CloseFile();
  try {
    fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string());
    fileSink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    Logger()->sinks().push_back(fileSink);
  } catch (const spdlog::spdlog_ex& e) {
    fileSink.reset();
    Error("cannot open log file {}: {}", file.string(), e.what());
  }
}

void CloseFile() {
  if (!fileSink) return;
  auto& sinks = Logger()->sinks();
  // The logger shares ownership of the sink, so it must let go as well before the file can close.
  std::erase(sinks, fileSink);
  fileSink->flush();
  fileSink.reset();
}

void SetMinimumLevel(Level level) { Logger()->set_level(ToSpdlog(level)); }

void SetConsoleLevel(Level level) { ConsoleSink()->set_level(ToSpdlog(level)); }

void Write(Level level, std::string_view line) { Logger()->log(ToSpdlog(level), line); }

}  // namespace Log
