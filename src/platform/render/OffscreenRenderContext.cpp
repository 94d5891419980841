/*
 * Ties a surface in memory to a software renderer that draws into it. Create makes the surface
 * first, then the renderer, and passes both to the private constructor, which leaves their release
 * to the base class. A step that fails gives a null pointer and a message. Pixel and SavePng read
 * the same surface that the renderer draws to.
 */
#include "platform/render/OffscreenRenderContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

std::unique_ptr<OffscreenRenderContext> OffscreenRenderContext::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "an offscreen picture needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  // RGBA8888 is a packed format: red is the top byte of each 32-bit value whatever the machine's
  // byte order, so Pixel can return the value as read.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) {
    error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) + " surface: " + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  try {
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<OffscreenRenderContext>(new OffscreenRenderContext(surface, renderer));
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return nullptr;
  }
}

// The renderer goes first because it draws into the surface. The lambda copies both pointers, as
// surface_ is set only after the base class is constructed.
OffscreenRenderContext::OffscreenRenderContext(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderContext(renderer,
                       [surface, renderer] {
                         SDL_DestroyRenderer(renderer);
                         SDL_FreeSurface(surface);
                       }),
      surface_(surface) {}

uint32_t OffscreenRenderContext::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // The pitch is the row length in bytes and may include padding, so rows are stepped in bytes
  // before the cast to pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// IMG_SavePNG drops the result of closing the file, which is where a full disk shows up.
bool OffscreenRenderContext::SavePng(const std::filesystem::path& file, std::string& error) const {
  // The C library's reason when it has one: SDL's messages leave it out. A picture written
  // part way is removed (a device such as /dev/full is left alone).
  const auto fail = [&](const char* sdlError, bool written) {
    error = "cannot write " + file.string() + ": " + (errno != 0 ? std::strerror(errno) : sdlError);
    std::error_code ignored;
    if (written && std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    return false;
  };
  // Cleared so that fail cannot report an errno left over from an earlier call.
  errno = 0;
  SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
  if (!out) return fail(SDL_GetError(), false);
  // The last 0 keeps the stream open, so that the result of closing it can be checked below.
  if (IMG_SavePNG_RW(surface_, out, 0) != 0) {
    // Copied before the close, which may replace SDL's error text.
    const std::string reason = IMG_GetError();
    SDL_RWclose(out);
    return fail(reason.c_str(), true);
  }
  errno = 0;
  if (SDL_RWclose(out) != 0) return fail(SDL_GetError(), true);
  return true;
}
