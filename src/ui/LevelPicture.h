#pragma once
// A level played headless and drawn as a phone's screen would show it: the screenshot command
// and the screen-shape tests. The screen size is set first, since the camera's framing and the
// interface's layout follow it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/scene/Engine.h"
#include "ui/MainScene.h"

class OffscreenRenderContext;
class Scene;

// Draws the scene at that pixel size into a PNG file; false with `error`.
bool DrawSceneToPng(Scene& scene, int width, int height, const std::filesystem::path& file, std::string& error);

class LevelPicture {
 public:
  // `setup` must have a ManualClock.
  LevelPicture(int width, int height, EngineSetup setup, GameOptions options);

  // As LevelPreview::Play.
  bool Play(const std::string& level, const std::vector<InputCommand>& script, double seconds, std::string& error) {
    return preview_.Play(level, script, seconds, error);
  }
  // The picture as it is now; null with `error`.
  std::unique_ptr<OffscreenRenderContext> Draw(std::string& error);
  bool Save(const std::filesystem::path& file, std::string& error);
  Engine& engine() { return engine_; }
  // Where a world point lands in the picture, in pixels from its top-left corner.
  Vector2 ToPixel(Vector2 world);
  int width() const { return size_.width; }
  int height() const { return size_.height; }

 private:
  struct ScreenSize {
    ScreenSize(int w, int h);
    int width, height;
  };
  ScreenSize size_;  // before the engine: the scene is built for this screen
  Engine engine_;
  LevelPreview preview_;
};
