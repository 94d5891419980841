/*
 * Builds the loading screen: a coloured background with a glow, the title and its hero, and a
 * progress bar with a rocket. BuildLoadingScreen makes the objects first and then adds a
 * LoadingScene to the canvas, giving it pointers to the parts that show progress. The bar, its
 * fill and the length given to LoadingScene all come from kBarLength, so they change together.
 */
#include "ui/LoadingInterface.h"

#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/LoadingScene.h"
#include "ui/LoadingSpineAnimation.h"

namespace {
constexpr float kBarLength = 641.0f;  // the bar's inner length, which the rocket rides
constexpr float kHeroScale = 260.0f;  // canvas units per world unit of the hero's skeleton

void AddHero(InterfaceBuilder& ui, GameObject& parent) {
  const SkeletonData::Loaded skeleton = SkeletonData::Load("player");
  if (!skeleton) return;  // the title shows without its hero
  GameObject& hero = ui.scene.CreateObject("hero", &parent);
  hero.transform().localPosition = {0, -60};
  // A skeleton 2 world units tall comes out 520 canvas units tall.
  hero.transform().localScale = {kHeroScale, kHeroScale};
  SkeletonAnimation& animation = hero.AddComponent<SkeletonAnimation>(skeleton.data);
  hero.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  LoadingSpineAnimation& title = hero.AddComponent<LoadingSpineAnimation>();
  title.anim = &animation;
  title.startAnim = "Appear";
  title.idleAnim = "WinLoop";
}
}  // namespace

LoadingScene& BuildLoadingScreen(Scene& scene) {
  InterfaceBuilder ui{scene};
  GameObject& canvas = scene.CreateObject("LoadingCanvas");
  GameObject& root = ui.Stretch("loading screen", canvas);
  ui.Box(root, Color::Hex(0x2E86DE), 0.0f, true);
  GameObject& glow = ui.Node("glow", root, {1400, 1400}, {0.5f, 0.5f}, {0, 250});
  // Box picks a plain rectangle for a radius of 0, so the shape is changed afterwards.
  ui.Box(glow, Color::Hex(0x54A0FF, 0.6f)).shape = Image::Shape::Circle;

  ui.Label(root, "title", "BLASTPATH", 150, {1000, 200}, {0.5f, 0.5f}, {0, 560});
  Text& tagline = ui.Label(root, "tagline", "Aim. Steer. Blast!", 60, {900, 90}, {0.5f, 0.5f}, {0, 420},
                           Color::Hex(0xFFE98A));
  // Label outlines white text by itself; this one is yellow, so it needs the outline set here.
  tagline.outlineColor = InterfacePalette::kOutline;
  AddHero(ui, root);

  // The track is 681 by 70 and the fill 661 by 50, which leaves a rim of 10 around the fill.
  GameObject& track = ui.Node("bar", root, {kBarLength + 40, 70}, {0.5f, 0.5f}, {0, -520});
  ui.Box(track, Color::Hex(0x1B1B3A, 0.6f), 35);
  GameObject& fill = ui.Node("fill", track, {kBarLength + 20, 50});
  Image& fillImage = ui.Box(fill, Color::Hex(0xFFC93C), 25);
  // The bar starts empty.
  fillImage.fillAmount = 0.0f;
  // Anchored at the bar's left end, so that its x is the distance ridden.
  GameObject& rocket = ui.Node("rocket", track, InterfaceArt::Rocket().size, {0.0f, 0.5f}, {20, 0});
  ui.Picture(rocket, InterfaceArt::Rocket());

  LoadingScene& loading = canvas.AddComponent<LoadingScene>();
  // The same length as the bar's inner part: from the rocket's start at 20, 641 ends at 661, which
  // is 20 short of the track's right end.
  loading.loadingImgSizeX = kBarLength;
  loading.fillImg = &fillImage;
  loading.rocketIcon = rocket.GetComponent<UIRect>();
  loading.percentText = &ui.Label(root, "percent", "00%", 64, {300, 90}, {0.5f, 0.5f}, {0, -620});
  loading.loadingText = &ui.Label(root, "caption", "Loading ", 64, {500, 90}, {0.5f, 0.5f}, {0, -430});
  // With left alignment the caption's start stays in place if its text changes length.
  loading.loadingText->align = TextAlign::Left;
  return loading;
}
