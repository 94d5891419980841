#pragma once
// What everything on screen is drawn with. Coordinates are in the units of the current view
// (world units for the world pass, canvas units for the interface pass; y up); the context maps
// them to pixels through `transform()`. The SDL implementation draws to a window or, with the
// software renderer, to an offscreen surface.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix2D.h"
#include "platform/Vector2.h"

// A texture made by the context (procedural pictures, render targets); 0 means none.
struct TextureId {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const TextureId&) const = default;
};

struct Vertex {
  Vector2 position;  // in the current units
  Color color;
  Vector2 uv;  // texture coordinates 0 to 1 (ignored without a texture)
};

// RGBA8 pixels, rows top first; each value is 0xRRGGBBAA.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;
};

enum class TextAlign { Left, Center, Right };

struct Rect {
  Vector2 center;
  Vector2 size;
  float left() const { return center.x - size.x * 0.5f; }
  float right() const { return center.x + size.x * 0.5f; }
  float bottom() const { return center.y - size.y * 0.5f; }
  float top() const { return center.y + size.y * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top(); }
};

class RenderContext {
 public:
  virtual ~RenderContext() = default;

  // Pixel size of what is drawn to.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  // Current units to pixels (pixels: x right, y down from the top-left corner).
  const Matrix2D& transform() const { return transform_; }
  void SetTransform(const Matrix2D& transform) { transform_ = transform; }
  // Multiplier on every colour's alpha (group opacity); 1 draws as given.
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = opacity; }

  // The primitive: triangles (three indices each) of vertices in the current units.
  virtual void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                             TextureId texture = {}) = 0;

  // Built on DrawTriangles.
  void FillConvex(const std::vector<Vector2>& points, Color color);
  // Any simple polygon (concave allowed, no holes), by ear clipping.
  void FillPolygon(const std::vector<Vector2>& points, Color color);
  // A convex polygon whose texture repeats every `texelSize` units (world-anchored patterns).
  void FillConvexTextured(const std::vector<Vector2>& points, TextureId texture, float texelSize, Color tint = {});
  void FillRect(const Rect& rect, Color color);
  void FillRoundedRect(const Rect& rect, float radius, Color color);
  void FillCircle(Vector2 center, float radius, Color color, int segments = 32);
  void FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, Color color, int segments = 32);
  // Pie slice from `startDegrees` counter-clockwise by `sweepDegrees`.
  void FillArc(Vector2 center, float radius, float startDegrees, float sweepDegrees, Color color, int segments = 32);
  void DrawLine(Vector2 from, Vector2 to, float width, Color color);
  // Open or closed line through the points with mitred joints.
  void DrawPolyline(const std::vector<Vector2>& points, float width, Color color, bool closed);
  void DrawRing(Vector2 center, float radius, float width, Color color, int segments = 32);
  // A textured quad covering `rect`.
  void DrawTexture(TextureId texture, const Rect& rect, Color tint = {});

  // Triangles (three indices each) covering a simple polygon of either winding, by ear clipping.
  static std::vector<int> Triangulate(const std::vector<Vector2>& points);

  // Text in DejaVu Sans; `height` is the font size in current units. `position` is the left,
  // centre or right end of the baseline-free box's vertical middle.
  virtual void DrawText(std::string_view utf8, Vector2 position, float height, Color color,
                        TextAlign align = TextAlign::Left, bool bold = false) = 0;
  // Width of the text at that height, in current units.
  virtual float MeasureText(std::string_view utf8, float height, bool bold = false) = 0;

  // A texture from RGBA8 pixels, rows top first. Lives as long as the context.
  virtual TextureId CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) = 0;
  // The texture made once per context under `key` (procedural pictures shared by renderers).
  TextureId CachedTexture(const std::string& key, const std::function<PixelImage()>& make);

  // A render texture: a texture to draw into, transparent at first. Draws between
  // BeginRenderTarget and EndRenderTarget go into it (pixelWidth and pixelHeight are then its
  // size); afterwards it is drawn like any texture. Targets do not nest. A context without
  // render textures makes none (0) and refuses to begin.
  virtual TextureId CreateRenderTarget(int /*width*/, int /*height*/) { return {}; }
  virtual bool BeginRenderTarget(TextureId /*target*/) { return false; }
  virtual void EndRenderTarget() {}

  // Limits drawing to `rect` (current units, axis-aligned after the transform); nested clips
  // intersect. PopClip restores the previous one.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;

  // Fills the whole target.
  virtual void Clear(Color color) = 0;

 protected:
  // Current units to pixels for a vertex position.
  Vector2 ToPixels(Vector2 p) const { return transform_.Apply(p); }
  // The colour with the group opacity applied to its alpha.
  Color Faded(Color color) const;

 private:
  Matrix2D transform_;
  float opacity_ = 1.0f;
  std::map<std::string, TextureId, std::less<>> namedTextures_;
};
