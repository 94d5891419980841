#pragma once
// Draws offscreen with SDL's software renderer into an RGBA surface: screenshots, tests and
// benchmarks, no display needed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/SdlRenderContext.h"

struct SDL_Surface;

class OffscreenRenderContext : public SdlRenderContext {
 public:
  // Null with `error` when the size is not positive or the surface, the renderer or a font
  // cannot be made.
  static std::unique_ptr<OffscreenRenderContext> Create(int width, int height, std::string& error);

  // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA; 0 outside.
  uint32_t Pixel(int x, int y) const;
  // False with `error` when the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  OffscreenRenderContext(SDL_Surface* surface, SDL_Renderer* renderer);

  SDL_Surface* surface_;
};
