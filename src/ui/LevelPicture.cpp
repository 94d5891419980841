/*
 * Renders a scene into an offscreen picture of a given pixel size and can save it as a PNG file.
 * DrawScene does the drawing both for a scene passed in and for the level held by LevelPicture's
 * own engine. When no context can be created, null is passed up and saving is skipped.
 */
#include "ui/LevelPicture.h"

#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UICanvas.h"

namespace {
std::unique_ptr<OffscreenRenderContext> DrawScene(Scene& scene, int width, int height, std::string& error) {
  auto context = OffscreenRenderContext::Create(width, height, error);
  if (context) SceneRenderer::Draw(scene, *context);
  return context;
}
}  // namespace

bool DrawSceneToPng(Scene& scene, int width, int height, const std::filesystem::path& file, std::string& error) {
  const auto context = DrawScene(scene, width, height, error);
  return context && context->SavePng(file, error);
}

// Set through static calls and not on one engine, so this size is shared beyond the picture that
// sets it.
LevelPicture::ScreenSize::ScreenSize(int w, int h) : width(w), height(h) {
  Camera::SetScreenSize(w, h);
  UICanvas::SetScreenSize(w, h);
}

LevelPicture::LevelPicture(int width, int height, EngineSetup setup, GameOptions options)
    : size_(width, height), engine_(std::move(setup)), preview_(engine_, std::move(options)) {}

std::unique_ptr<OffscreenRenderContext> LevelPicture::Draw(std::string& error) {
  return DrawScene(engine_.scene(), size_.width, size_.height, error);
}

bool LevelPicture::Save(const std::filesystem::path& file, std::string& error) {
  const auto context = Draw(error);
  return context && context->SavePng(file, error);
}

Vector2 LevelPicture::ToPixel(Vector2 world) {
  const Camera* camera = SceneRenderer::MainCamera(engine_.scene());
  // Without a main camera the point comes back unchanged, in world units.
  if (!camera) return world;
  return SceneRenderer::CameraView(*camera, size_.width, size_.height).Apply(world);
}
