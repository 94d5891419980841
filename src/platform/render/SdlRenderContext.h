#pragma once
// RenderContext over an SDL renderer: geometry through SDL_RenderGeometry with alpha blending,
// text through SDL2_ttf in DejaVu Sans (each run of text is rendered once at the pixel size it
// appears at and kept while it is drawn), clipping through the renderer's clip rectangle.
// Only platform code includes this; the game sees RenderContext.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderContext.h"

struct SDL_Renderer;

class SdlRenderContext : public RenderContext {
 public:
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Draws with `renderer`, which must outlive this unless `releaseTarget` frees it: that runs
  // last in the destructor, after the textures and fonts are gone. Throws std::runtime_error
  // naming the font file when a font cannot be opened.
  explicit SdlRenderContext(SDL_Renderer* renderer, std::function<void()> releaseTarget = {});
  ~SdlRenderContext() override;
  SdlRenderContext(const SdlRenderContext&) = delete;
  SdlRenderContext& operator=(const SdlRenderContext&) = delete;

  int pixelWidth() const override;
  int pixelHeight() const override;
  void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, TextureId texture = {}) override;
  void DrawText(std::string_view utf8, Vector2 position, float height, Color color, TextAlign align = TextAlign::Left,
                bool bold = false) override;
  float MeasureText(std::string_view utf8, float height, bool bold = false) override;
  TextureId CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) override;
  TextureId CreateRenderTarget(int width, int height) override;
  bool BeginRenderTarget(TextureId target) override;
  void EndRenderTarget() override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  // Also starts a new frame for the text cache: runs not drawn for a while are let go.
  void Clear(Color color) override;

  // Shows what was drawn (windows only; an offscreen target has it in its pixels already).
  void Present();

 protected:
  SDL_Renderer* renderer() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
