#include "ui/SkeletonSprites.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/ui/Sprite.h"

namespace {

// Each channel of 0xRRGGBBAA within `tolerance` of the other.
bool Near(uint32_t a, uint32_t b, int tolerance = 3) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// The golden rocket as a shots-left icon: turned to point up and fitted into its rectangle,
// with the rocket's own colours, or darkened by the tint of a fired shot.
TEST(SkeletonSprites, ARocketPictureTurnedUpFillsItsRectangleInItsColours) {
  TestWorld world;
  const Sprite* icon = SkeletonSprites::Attachment("bullet", "rocketGolden", 90.0f);
  ASSERT_NE(icon, nullptr);
  EXPECT_GT(icon->size.y, icon->size.x * 1.5f) << "standing up";
  EXPECT_EQ(SkeletonSprites::Attachment("bullet", "rocketGolden", 90.0f), icon) << "made once";
  EXPECT_EQ(SkeletonSprites::Attachment("bullet", "rocketNone"), nullptr);

  struct Case {
    Color tint;
    uint32_t body, nose;  // 0xRRGGBBAA along the middle: the body below the porthole, the nose
  };
  for (const Case& c : {Case{{1, 1, 1, 1}, 0xF4D03FFF, 0xB7950BFF}, Case{{0, 0, 0, 1}, 0x000000FF, 0x000000FF}}) {
    std::string error;
    auto context = OffscreenRenderContext::Create(100, 200, error);
    ASSERT_TRUE(context) << error;
    context->Clear(Color::Hex(0x3366AA));
    context->SetTransform({1, 0, 0, -1, 0, 200});  // canvas units are pixels, y up
    icon->paint(*context, {{50, 100}, {50, 100}}, c.tint);
    EXPECT_TRUE(Near(context->Pixel(50, 112), c.body)) << std::hex << context->Pixel(50, 112);
    EXPECT_TRUE(Near(context->Pixel(50, 59), c.nose)) << std::hex << context->Pixel(50, 59);
    EXPECT_TRUE(Near(context->Pixel(50, 40), 0x3366AAFF)) << "above the rectangle";
    EXPECT_TRUE(Near(context->Pixel(15, 100), 0x3366AAFF)) << "beside it";
  }
}

// A skin prize's picture: the whole figure in that skin, standing, fitted into its rectangle;
// another skin paints another picture.
TEST(SkeletonSprites, AFigurePictureWearsItsSkin) {
  TestWorld world;
  const Sprite* plain = SkeletonSprites::Figure("00");
  const Sprite* other = SkeletonSprites::Figure("05");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(SkeletonSprites::Figure("00"), plain) << "made once";
  EXPECT_EQ(SkeletonSprites::Figure("no such skin"), nullptr);
  EXPECT_GT(plain->size.y, plain->size.x) << "a standing figure";

  const auto painted = [](const Sprite& sprite) {
    std::string error;
    auto context = OffscreenRenderContext::Create(100, 200, error);
    EXPECT_TRUE(context) << error;
    std::vector<uint32_t> pixels;
    if (!context) return pixels;
    context->Clear(Color::Hex(0x3366AA));
    context->SetTransform({1, 0, 0, -1, 0, 200});
    sprite.paint(*context, {{50, 100}, {80, 160}}, Color{1, 1, 1, 1});
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(context->Pixel(x, y));
    return pixels;
  };
  const std::vector<uint32_t> a = painted(*plain);
  const std::vector<uint32_t> b = painted(*other);
  ASSERT_EQ(a.size(), 20000u);
  int drawn = 0, outside = 0, differ = 0;
  for (int i = 0; i < 20000; ++i) {
    const int x = i % 100, y = i / 100;
    const bool inRectangle = x >= 10 && x < 90 && y >= 20 && y < 180;
    if (!Near(a[i], 0x3366AAFF)) (inRectangle ? drawn : outside) += 1;
    if (!Near(a[i], b[i], 8)) ++differ;
  }
  EXPECT_GT(drawn, 2000) << "the figure covers a good part of its rectangle";
  EXPECT_EQ(outside, 0) << "and stays inside it";
  EXPECT_GT(differ, 200) << "skins 00 and 05 look different";
}

}  // namespace
