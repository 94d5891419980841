#pragma once
// The flying rocket, in the rocket's own units (tail at the origin, nose at x 2.3, pointing +x):
// a flickering flame behind the picture of the selected gun's rocket, one of the rocket pictures
// of the player skeleton (slot "bullet").

#include <memory>
#include <string>

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkeletonRenderer.h"

class SkeletonData;
struct SkeletonAttachment;

class RocketRenderer : public Renderer {
 public:
  RocketRenderer();

  // An unknown name keeps the picture shown, with a warning.
  void SetPicture(const std::string& name);
  const std::string& PictureName() const { return pictureName_; }

  void Draw(RenderContext& context) const override;

 private:
  std::shared_ptr<const SkeletonData> pictures_;
  const SkeletonAttachment* picture_ = nullptr;
  std::string pictureName_;
  FigureStyle style_;
};
