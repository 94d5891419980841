/*
 * Turns draw calls made in the caller's units into SDL geometry in pixels, with all SDL state kept
 * in one Impl. Textures and render targets share one list that TextureIds index, while text goes
 * through a cache of rendered runs. Clear on the screen advances the frame counter by which that
 * cache ages. BeginRenderTarget swaps in a fresh clip stack and EndRenderTarget brings the
 * screen's stack back, so clips pushed on one never reach the other.
 */
#include "platform/render/SdlRenderContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace {

// Text runs not drawn for this many frames are let go once the cache holds more than kKeptRuns.
constexpr long long kUnusedFrames = 120;
constexpr size_t kKeptRuns = 128;
constexpr int kMaxFontPixels = 512;

// Clamping comes before the cast because a value above 255 would wrap around in a Uint8. For
// example 0.55 becomes 140.25 and rounds to 140, and 1.2 becomes 255.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

// Identifies a rendered run by what shapes its pixels. Colour is left out because runs are
// rendered in white and tinted when drawn, so one texture serves every colour and opacity.
struct TextKey {
  std::string text;
  int pixels;
  bool bold;
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  size_t operator()(const TextKey& key) const {
    return std::hash<std::string>()(key.text) ^ (static_cast<size_t>(key.pixels) * 2654435761u) ^ (key.bold ? 0x9e3779b9u : 0u);
  }
};
struct TextRun {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  long long lastFrame = 0;
};

}  // namespace

struct SdlRenderContext::Impl {
  SDL_Renderer* renderer = nullptr;
  std::function<void()> releaseTarget;
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  std::vector<SDL_Texture*> textures;  // TextureId n is textures[n - 1]
  std::unordered_map<TextKey, TextRun, TextKeyHash> runs;
  std::vector<SDL_Rect> clips;
  SDL_Texture* target = nullptr;  // the render texture being drawn into, if any
  std::vector<SDL_Rect> screenClips;  // the clips of the screen while a target is drawn into
  std::vector<SDL_Vertex> sdlVertices;
  long long frame = 0;

  // Each font is one shared object whose size is changed in place, so the returned font has the
  // requested size only until the next call for the same weight. Use it at once and do not keep
  // it.
  TTF_Font* Font(bool isBold, int pixels) {
    TTF_Font* font = isBold ? bold : regular;
    TTF_SetFontSize(font, pixels);
    return font;
  }

  // Pixels per current unit along the vertical axis of `transform`.
  static float Scale(const Matrix2D& transform) { return std::hypot(transform.c, transform.d); }

  // Finds or renders the run and marks it as used in this frame. A failure returns nullptr and is
  // not cached, so the next call tries again. The returned pointer survives later insertions,
  // since unordered_map does not move its elements, but not the removal of that run by
  // ForgetUnusedRuns.
  const TextRun* Run(std::string_view utf8, int pixels, bool isBold) {
    // The key owns a copy of the text, which also gives SDL_ttf the terminating zero that a
    // string_view need not have.
    TextKey key{std::string(utf8), pixels, isBold};
    auto found = runs.find(key);
    if (found == runs.end()) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(Font(isBold, pixels), key.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) return nullptr;
      TextRun run;
      run.texture = SDL_CreateTextureFromSurface(renderer, surface);
      run.width = surface->w;
      run.height = surface->h;
      SDL_FreeSurface(surface);
      if (!run.texture) return nullptr;
      // Blending lets the glyphs' alpha show what lies beneath, and it is set on the texture
      // because textured geometry takes its blend mode from there.
      SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
      found = runs.emplace(std::move(key), run).first;
    }
    found->second.lastFrame = frame;
    return &found->second;
  }

  // The run count is a threshold for cleaning, not a cap: with more than 128 runs in recent use,
  // all of them stay. At frame 200 a run last used at frame 80 goes, as 200 - 80 reaches 120,
  // while one used at frame 81 stays.
  void ForgetUnusedRuns() {
    if (runs.size() <= kKeptRuns) return;
    std::erase_if(runs, [this](auto& entry) {
      if (frame - entry.second.lastFrame < kUnusedFrames) return false;
      // The map holds bare pointers, so the texture has to be destroyed here, before its entry
      // disappears.
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
  }
};

// A constructor that throws never gets its destructor run, so each failure path undoes the earlier
// steps itself and calls releaseTarget before throwing.
SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer, std::function<void()> releaseTarget) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  impl_->releaseTarget = std::move(releaseTarget);
  if (TTF_Init() != 0) {
    if (impl_->releaseTarget) impl_->releaseTarget();
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  // The size 32 is only a starting value, since Font sets the real size before each use.
  impl_->regular = TTF_OpenFont(kFontFile, 32);
  impl_->bold = TTF_OpenFont(kBoldFontFile, 32);
  if (!impl_->regular || !impl_->bold) {
    const std::string missing = impl_->regular ? kBoldFontFile : kFontFile;
    // The reason is copied before the clean-up, because later SDL calls may replace the stored
    // error text.
    const std::string reason = TTF_GetError();
    if (impl_->regular) TTF_CloseFont(impl_->regular);
    if (impl_->bold) TTF_CloseFont(impl_->bold);
    TTF_Quit();
    if (impl_->releaseTarget) impl_->releaseTarget();
    throw std::runtime_error("cannot open the font " + missing + " (" + reason + "); install fonts-dejavu-core");
  }
  // Untextured geometry blends by the renderer's draw mode, so this is the resting state that
  // DrawTriangles returns to.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The order matters: textures belong to the renderer, which releaseTarget may free, and fonts have
// to be closed while SDL_ttf is still running.
SdlRenderContext::~SdlRenderContext() {
  for (auto& [key, run] : impl_->runs) SDL_DestroyTexture(run.texture);
  for (SDL_Texture* texture : impl_->textures) SDL_DestroyTexture(texture);
  TTF_CloseFont(impl_->regular);
  TTF_CloseFont(impl_->bold);
  TTF_Quit();
  if (impl_->releaseTarget) impl_->releaseTarget();
}

SDL_Renderer* SdlRenderContext::renderer() const { return impl_->renderer; }

// Inside a render target this is the target's width, so layout code sees the surface it is really
// drawing on. It stays 0 if SDL cannot tell.
int SdlRenderContext::pixelWidth() const {
  int width = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, &width, nullptr);
  else
    SDL_GetRendererOutputSize(impl_->renderer, &width, nullptr);
  return width;
}

int SdlRenderContext::pixelHeight() const {
  int height = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, nullptr, &height);
  else
    SDL_GetRendererOutputSize(impl_->renderer, nullptr, &height);
  return height;
}

void SdlRenderContext::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, TextureId texture) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    // An id outside the list draws nothing at all, rather than falling back to plain coloured
    // triangles.
    if (texture.id < 1 || texture.id > static_cast<int>(impl_->textures.size())) return;
    sdlTexture = impl_->textures[static_cast<size_t>(texture.id - 1)];
  }
  // The helpers have applied the opacity already: vertices are drawn as given.
  auto& out = impl_->sdlVertices;
  // The buffer is a member so that its memory is reused from one call to the next.
  out.resize(vertices.size());
  bool opaque = !sdlTexture;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector2 p = ToPixels(vertices[i].position);
    out[i] = {{p.x, p.y}, ToSdl(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
    // A single translucent vertex is enough to need blending for the whole batch. The test uses
    // the converted byte, so an alpha of 0.999 rounds to 255 and counts as opaque.
    opaque = opaque && out[i].color.a == 255;
  }
  // Blending an opaque colour changes nothing, but costs SDL's software renderer about three
  // times as much per triangle.
  if (opaque) SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(impl_->renderer, sdlTexture, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderContext::DrawText(std::string_view utf8, Vector2 position, float height, Color color, TextAlign align, bool bold) {
  const float scale = Impl::Scale(transform());
  // The font size is the height in real pixels, so text is rendered sharp at its final size
  // instead of being stretched: a height of 0.5 at 60 pixels per unit asks for size 30.
  const int pixels = static_cast<int>(std::lround(height * scale));
  if (utf8.empty() || pixels < 1 || pixels > kMaxFontPixels) return;
  const TextRun* run = impl_->Run(utf8, pixels, bold);
  if (!run) return;
  // Text stays upright and on whole pixels, whatever the transform turns.
  const Vector2 anchor = ToPixels(position);
  const float fraction = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
  // The anchor is the left edge, middle or right edge of the text by alignment, and always its
  // vertical middle. A centred run 41 pixels wide at x = 100 starts at 79.5, rounded to 80.
  // Without whole pixels the glyphs would be resampled and blur.
  const float left = std::round(anchor.x - static_cast<float>(run->width) * fraction);
  const float top = std::round(anchor.y - static_cast<float>(run->height) * 0.5f);
  const float right = left + static_cast<float>(run->width);
  const float bottom = top + static_cast<float>(run->height);
  // Multiplying the white run by this tint gives the text its colour, and Faded brings in the
  // current opacity.
  const SDL_Color tint = ToSdl(Faded(color));
  const SDL_Vertex quad[4] = {{{left, top}, tint, {0, 0}}, {{right, top}, tint, {1, 0}},
                              {{right, bottom}, tint, {1, 1}}, {{left, bottom}, tint, {0, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(impl_->renderer, run->texture, quad, 4, indices, 6);
}

float SdlRenderContext::MeasureText(std::string_view utf8, float height, bool bold) {
  const float scale = Impl::Scale(transform());
  const int pixels = static_cast<int>(std::lround(height * scale));
  if (utf8.empty() || pixels < 1 || scale <= 0.0f) return 0.0f;
  int width = 0;
  const std::string text(utf8);
  if (TTF_SizeUTF8(impl_->Font(bold, std::min(pixels, kMaxFontPixels)), text.c_str(), &width, nullptr) != 0) return 0.0f;
  // Measured in pixels at the size used for drawing, then turned back into the caller's units: 90
  // pixels at a scale of 60 are 1.5 units.
  return static_cast<float>(width) / scale;
}

TextureId SdlRenderContext::CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  // RGBA8888 is 0xRRGGBBAA in a native 32-bit value, as PixelImage keeps it.
  SDL_Texture* texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return {};
  // The pitch is the length of a row in bytes, at four bytes a pixel. Values beyond width times
  // height are ignored.
  SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  impl_->textures.push_back(texture);
  // Ids are the list size after adding, so the first is 1 and 0 is left to mean no texture.
  // Entries are not removed before the destructor, which keeps every id pointing at its own
  // texture.
  return TextureId{static_cast<int>(impl_->textures.size())};
}

TextureId SdlRenderContext::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  SDL_Texture* texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  impl_->textures.push_back(texture);
  const TextureId id{static_cast<int>(impl_->textures.size())};
  // Transparent until drawn into.
  if (BeginRenderTarget(id)) {
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 0);
    SDL_RenderClear(impl_->renderer);
    EndRenderTarget();
  }
  return id;
}

// Targets do not nest: a second Begin before End returns false. So does a texture from
// CreateTexture, which SDL refuses as a target. In each failing case nothing has changed yet, so
// the caller must not call EndRenderTarget for it.
bool SdlRenderContext::BeginRenderTarget(TextureId target) {
  if (impl_->target || target.id < 1 || target.id > static_cast<int>(impl_->textures.size())) return false;
  SDL_Texture* texture = impl_->textures[static_cast<size_t>(target.id - 1)];
  if (SDL_SetRenderTarget(impl_->renderer, texture) != 0) return false;
  impl_->target = texture;
  impl_->screenClips = std::move(impl_->clips);
  // A moved-from vector has unspecified contents, so it is cleared explicitly to start the target
  // without clips.
  impl_->clips.clear();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  return true;
}

void SdlRenderContext::EndRenderTarget() {
  if (!impl_->target) return;
  SDL_SetRenderTarget(impl_->renderer, nullptr);
  impl_->target = nullptr;
  // Clips still pushed on the target are dropped here, and the screen gets back the clip it had
  // before.
  impl_->clips = std::move(impl_->screenClips);
  impl_->screenClips.clear();
  SDL_RenderSetClipRect(impl_->renderer, impl_->clips.empty() ? nullptr : &impl_->clips.back());
}

void SdlRenderContext::PushClip(const Rect& rect) {
  // All four corners are transformed because the transform may flip or turn the rectangle. SDL
  // clips only to upright rectangles, so a turned one becomes its bounding box.
  const Vector2 corners[4] = {ToPixels({rect.left(), rect.bottom()}), ToPixels({rect.right(), rect.bottom()}),
                              ToPixels({rect.right(), rect.top()}), ToPixels({rect.left(), rect.top()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  // Rounding outwards keeps partly covered pixels: a span from 10.3 to 20.2 starts at 10 and has a
  // width of 21 - 10 = 11.
  SDL_Rect clip{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
  clip.w = static_cast<int>(std::ceil(maxX)) - clip.x;
  clip.h = static_cast<int>(std::ceil(maxY)) - clip.y;
  if (!impl_->clips.empty()) {
    SDL_Rect both{};
    // Clips that do not overlap give an empty rectangle, which is still pushed so that each
    // PopClip matches its PushClip. Anything nested inside it stays empty too.
    if (!SDL_IntersectRect(&clip, &impl_->clips.back(), &both)) both = {impl_->clips.back().x, impl_->clips.back().y, 0, 0};
    clip = both;
  }
  impl_->clips.push_back(clip);
  SDL_RenderSetClipRect(impl_->renderer, &impl_->clips.back());
}

void SdlRenderContext::PopClip() {
  if (impl_->clips.empty()) return;
  impl_->clips.pop_back();
  // The entry below was already intersected with its own outer clips, so it can be applied as it
  // is. A null rectangle turns clipping off.
  SDL_RenderSetClipRect(impl_->renderer, impl_->clips.empty() ? nullptr : &impl_->clips.back());
}

void SdlRenderContext::Clear(Color color) {
  // Clearing a render target does not count as a frame; otherwise several targets per frame would
  // age the text cache too fast.
  if (!impl_->target) {  // a new frame on the screen
    ++impl_->frame;
    impl_->ForgetUnusedRuns();
  }
  const SDL_Color clear = ToSdl(color);
  SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(impl_->renderer);
}

void SdlRenderContext::Present() { SDL_RenderPresent(impl_->renderer); }
