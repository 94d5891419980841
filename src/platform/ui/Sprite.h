#pragma once
// A picture of the interface, painted by code (no image files): a name, its natural size in
// canvas units, and how to paint it into a rectangle. Rich text uses numbered lists of them.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/RenderContext.h"

struct Sprite {
  std::string name;
  Vector2 size{100.0f, 100.0f};
  std::function<void(RenderContext&, const Rect&, Color tint)> paint;
};

// The icons that "<sprite=N>" in a text refers to, by index.
using SpriteAsset = std::vector<const Sprite*>;
