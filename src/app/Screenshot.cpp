#include "app/Screenshot.h"

#include <charconv>
#include <iostream>

#include <fmt/format.h>

#include "app/Commands.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Log.h"
#include "ui/LevelPicture.h"

namespace {
constexpr int kLargestSide = 8192;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide) return std::nullopt;
  return value;
}
}  // namespace

std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = Side(std::string_view(text).substr(0, x));
  const auto height = Side(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

void SaveScreenshot(Engine& engine, int width, int height) {
  const DateTime now = engine.clock().Now();
  const std::filesystem::path file =
      engine.dataFolder() / fmt::format("screenshot-{:04}{:02}{:02}-{:02}{:02}{:02}.png", now.Year(), now.Month(), now.Day(),
                                        now.Hour(), now.Minute(), now.Second());
  std::string error;
  if (DrawSceneToPng(engine.scene(), width, height, file, error))
    Log::Info("screenshot saved to {}", file.string());
  else
    Log::Error("screenshot not saved: {}", error);
}

int Screenshot(const CommonOptions& common, const ScreenshotOptions& options) {
  const auto size = ParsePictureSize(options.size);
  if (!size) {
    std::cerr << "blastpath: --size must be WIDTHxHEIGHT with sides from 1 to " << kLargestSide << ", not \"" << options.size
              << "\"\n";
    return 2;
  }
  if (!OpenToolLog(common)) return 1;
  std::vector<InputCommand> script;
  if (options.input) {
    auto read = ReadInputScript(*options.input);
    if (!read) return 2;
    script = std::move(*read);
  }
  Log::Info("picturing {} after {} s of play into {}", options.level, options.seconds, options.out.string());
  GameOptions gameOptions;
  gameOptions.watchAds = common.watchAds;
  gameOptions.levelLoader = LoadGameLevel;
  LevelPicture picture(size->first, size->second, ToolEngine(common.seed.value_or(1)), std::move(gameOptions));
  std::string error;
  if (!picture.Play(options.level, script, options.seconds, error) || !picture.Save(options.out, error)) {
    std::cerr << "blastpath: " << error << '\n';
    return 1;
  }
  return 0;
}
