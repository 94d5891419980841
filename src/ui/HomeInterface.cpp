/*
 * Builds the home screen: scenery, title, two skeleton figures, and the buttons with their badges
 * and pointers. BuildHome() makes the panel first, and the helpers then fill its content and store
 * pointers to the figures, badges and pointers in the panel's fields. The panel uses those fields
 * later to show what is created hidden here. Presses call back into the panel.
 */
#include "ui/HomeInterface.h"

#include <memory>
#include <string>

#include "economy/SkinAndGunManage.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HomePanel.h"
#include "ui/HomeSpineAnimation.h"
#include "ui/HomeSpineAnimationCharacter.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/SpinArt.h"

namespace {

// Heights from the bottom edge.
constexpr float kHillTop = 700.0f;      // where the figures stand
constexpr float kUpperSide = 1030.0f;   // the upper side buttons
// The 240 units between the rows make room for the upper caption, centred at 1030 - 80 - 40 = 910,
// above the lower plate, which reaches up to 790 + 92 = 882.
constexpr float kLowerSide = 790.0f;
constexpr float kCharacterScale = 300.0f;  // canvas units per world unit of the skeleton
constexpr float kEnemyScale = 250.0f;
constexpr float kSideButton = 160.0f;
constexpr Color kSky = Color::Hex(0x2E86DE);
constexpr Color kBadge = Color::Hex(0xE5484D);

// Hangs a round "!" on the button's top right corner. It starts hidden, and the caller keeps the
// returned object so that the panel can switch it on.
GameObject& AddBadge(InterfaceBuilder& ui, GameObject& button, const std::string& name, Color fill = kBadge,
                     Color mark = InterfacePalette::kWhite) {
  GameObject& badge = ui.Node(name, button, {64, 64}, {1, 1}, {-8, -8});
  ui.Box(badge, fill, 32).shape = Image::Shape::Circle;
  ui.Label(badge, name + " mark", "!", 50, {64, 64}, {0.5f, 0.5f}, {}, mark);
  badge.SetActive(false);
  return badge;
}

// A hand that bobs toward what it points at, hidden until the panel decides to show it.
GameObject& AddPointer(InterfaceBuilder& ui, GameObject& parent, const std::string& name, Vector2 anchor,
                       Vector2 offset) {
  GameObject& hand = ui.Node(name, parent, {120, 150}, anchor, offset);
  ui.Picture(hand, InterfaceArt::Hand());
  StateAnimator& bob = hand.AddComponent<StateAnimator>();
  bob.AddClip("pulse", PulseClip(hand.transform(), 0.12f, 0.8));
  // Must match the name given to AddClip() above.
  bob.defaultClip = "pulse";
  hand.SetActive(false);
  return hand;
}

// A round button at a side of the screen with its caption under it.
Button& SideButton(InterfaceBuilder& ui, GameObject& content, const std::string& name, const std::string& caption,
                   const Sprite& icon, float side, float y, std::function<void()> press) {
  // `side` doubles as the horizontal anchor: 0 is the left edge and 1 the right. The offset
  // changes sign with it, so the button sits 120 units inside the screen on either side.
  const Vector2 anchor{side, 0.0f};
  const float x = side == 0 ? 120.0f : -120.0f;
  // The plate is 184 units across and the icon 140, which leaves a rim of 22. The plate is made
  // before the button, as its backing.
  GameObject& plate = ui.Node(name + " plate", content, {kSideButton + 24, kSideButton + 24}, anchor, {x, y});
  ui.Box(plate, Color::Hex(0xFFFFFF, 0.9f), (kSideButton + 24) * 0.5f).shape = Image::Shape::Circle;
  Button& button = ui.IconButton(content, name, icon, kSideButton - 20, anchor, {x, y}, std::move(press));
  ui.Label(content, name + " caption", caption, 44, {240, 60}, anchor, {x, y - kSideButton * 0.5f - 40});
  return button;
}

// The result may be null, and both callers then leave their figure out.
std::shared_ptr<const SkeletonData> Skeleton(const char* name) { return SkeletonData::Load(name).data; }

// `at` is relative to the parent, here the feet node, so {0, 0} would be the middle of the hill at
// standing height.
GameObject& AddFigure(InterfaceBuilder& ui, GameObject& parent, const std::string& name,
                      const std::shared_ptr<const SkeletonData>& skeleton, float scale, Vector2 at) {
  GameObject& figure = ui.scene.CreateObject(name, &parent);
  figure.transform().localPosition = at;
  figure.transform().localScale = {scale, scale};
  figure.AddComponent<SkeletonAnimation>(skeleton);
  // The figure hangs under a canvas node, so it is drawn in interface space and not in the world.
  figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  return figure;
}

// The player character in the selected skin, standing on the hill; it holds the displayed gun.
void AddHomeCharacter(InterfaceBuilder& ui, HomePanel& home, GameObject& feet) {
  const std::shared_ptr<const SkeletonData> skeleton = Skeleton("player");
  // Without a skeleton the rest of the screen is still built, and the panel's pointer to this
  // figure is not set.
  if (!skeleton) return;
  GameObject& figure = AddFigure(ui, feet, "home character", skeleton, kCharacterScale, {-150, 0});
  SkeletonAnimation& animation = *figure.GetComponent<SkeletonAnimation>();
  // The skin is read once, while building. With no catalogue or no record for the selected id, the
  // skeleton keeps the look it was created with.
  if (const SkinAndGunManage* catalogue = SkinAndGunManage::Instance)
    if (const SkinData* skin = catalogue->GetSkinData(catalogue->currentSkinId)) animation.SetSkin(skin->name);
  HomeSpineAnimationCharacter& character = figure.AddComponent<HomeSpineAnimationCharacter>();
  character.anim = &animation;
  character.animDataAsset = skeleton;
  home.spineController1 = &character;
}

// An enemy across the hill from the hero, startled when the screen opens, then taunting.
void AddTitleEnemy(InterfaceBuilder& ui, HomePanel& home, GameObject& feet) {
  const std::shared_ptr<const SkeletonData> skeleton = Skeleton("enemy");
  if (!skeleton) return;
  GameObject& figure = AddFigure(ui, feet, "title enemy", skeleton, kEnemyScale, {260, 0});
  // Replaces the even scale that AddFigure() set; the negative x mirrors the figure.
  figure.transform().localScale = {-kEnemyScale, kEnemyScale};  // facing the hero
  HomeSpineAnimation& enemy = figure.AddComponent<HomeSpineAnimation>();
  enemy.anim = figure.GetComponent<SkeletonAnimation>();
  enemy.startAnim = "Scare";
  enemy.idleAnim = "Idle2";
  home.spineController = &enemy;
}

void BuildScenery(InterfaceBuilder& ui, GameObject& content) {
  ui.Box(content, kSky, 0.0f, true);
  GameObject& glow = ui.Node("glow", content, {1500, 1500}, {0.5f, 0.5f}, {0, 260});
  ui.Box(glow, Color::Hex(0x54A0FF, 0.6f)).shape = Image::Shape::Circle;
  // The circle's centre is at 700 - 450 + 40 = 290, so its top is at 740. The extra 40 keeps
  // ground under the figures, who stand at 700 to either side of the crest.
  GameObject& hill = ui.Node("hill", content, {1500, 900}, {0.5f, 0}, {0, kHillTop - 450 + 40});
  ui.Box(hill, Color::Hex(0x6AB04C), 450).shape = Image::Shape::Circle;
  // Reaches from the bottom edge to 700 - 120 = 580: the node is placed by its centre, hence the
  // half height.
  GameObject& ground = ui.Node("ground", content, {1080, kHillTop - 120}, {0.5f, 0}, {0, (kHillTop - 120) * 0.5f});
  ui.Box(ground, Color::Hex(0x7A4E2D));
  // Centred on the ground's upper edge at 580, so it covers 550 to 610 and hides the seam with the
  // hill.
  GameObject& grass = ui.Node("grass", content, {1080, 60}, {0.5f, 0}, {0, kHillTop - 120});
  ui.Box(grass, Color::Hex(0x4E9A3A));
}

// Both labels are placed relative to one block, so the name and tagline move together.
void BuildTitle(InterfaceBuilder& ui, GameObject& content) {
  // Above the middle: on a taller screen the sky grows on both sides of it.
  GameObject& title = ui.Node("title block", content, {1000, 300}, {0.5f, 0.5f}, {0, 350});
  Text& name = ui.Label(title, "title", "BLASTPATH", 160, {1000, 200}, {0.5f, 0.5f}, {0, 40});
  name.outlineColor = InterfacePalette::kOutline;
  Text& tagline = ui.Label(title, "tagline", "Aim. Steer. Blast!", 62, {900, 90}, {0.5f, 0.5f}, {0, -100},
                           Color::Hex(0xFFE98A));
  tagline.outlineColor = InterfacePalette::kOutline;
}

void BuildPlayButtons(InterfaceBuilder& ui, HomePanel& home, GameObject& content) {
  // The block is 560 high with its centre at 310, so it spans 30 to 590 above the bottom edge; the
  // button offsets below count from that centre.
  GameObject& bottom = ui.Node("home buttons", content, {1080, 560}, {0.5f, 0}, {0, 310});
  Button& play = ui.WideButton(bottom, "play", "PLAY", Color::Hex(0x43C35E), {700, 210}, {0, 120},
                               [&home] { home.ButtonStart(); });
  // Relies on WideButton() putting the caption in the button's first child. If that order changes,
  // this dereferences the wrong child's missing text.
  Text& caption = *play.gameObject().children().front()->GetComponent<Text>();
  caption.fontSize = 110;
  StateAnimator& pulse = play.gameObject().AddComponent<StateAnimator>();
  pulse.AddClip("pulse", PulseClip(play.gameObject().transform(), 0.04f, 1.2));
  pulse.defaultClip = "pulse";
  // Placed at the lower right of the play button, which covers 350 units to each side and 15 to
  // 225 in height.
  home.tutStart = &AddPointer(ui, bottom, "start pointer", {0.5f, 0.5f}, {300, 20});

  // Two buttons 430 wide at -230 and 230 leave a gap of 30 between them.
  ui.WideButton(bottom, "levels", "LEVELS", Color::Hex(0x4FA3F7), {430, 150}, {-230, -140},
                [&home] { home.ButtonSelectLevel(); });
  Button& rescue = ui.WideButton(bottom, "rescue", "RESCUE", Color::Hex(0xE5484D), {430, 150}, {230, -140},
                                 [&home] { home.ButtonRescue(); });
  // Red would vanish on the red button.
  home.notiRescue = &AddBadge(ui, rescue.gameObject(), "rescue badge", Color::Hex(0xFFC93C), InterfacePalette::kInk);
}

void BuildSideButtons(InterfaceBuilder& ui, HomePanel& home, GameObject& content) {
  Button& shop =
      SideButton(ui, content, "skins", "SHOP", InterfaceArt::Shop(), 0, kUpperSide, [&home] { home.ButtonShopSkin(); });
  // The badge is a child of the button itself, not of the plate, so it follows the button's own
  // corner.
  home.notiShop = &AddBadge(ui, shop.gameObject(), "shop badge");
  Button& daily = SideButton(ui, content, "daily reward", "DAILY", InterfaceArt::Gift(), 1, kUpperSide,
                             [&home] { home.ButtonDailyReward(); });
  home.notiDailyReward = &AddBadge(ui, daily.gameObject(), "daily badge");
  // The fingertip on the button's lower left edge.
  home.tutDaily = &AddPointer(ui, daily.gameObject(), "daily pointer", {0.5f, 0.5f}, {-60, -100});
  Button& spin = SideButton(ui, content, "spin", "SPIN", SpinArt::Wheel(), 0, kLowerSide, [&home] { home.ButtonSpin(); });
  home.notiSpin = &AddBadge(ui, spin.gameObject(), "spin badge");
  // Anchored to the top right corner, unlike the side buttons, which are measured from the bottom.
  // At 130 wide and 90 in, it keeps a margin of 90 - 65 = 25.
  ui.IconButton(content, "settings", InterfaceArt::Settings(), 130, {1, 1}, {-90, -90}, [&home] { home.ButtonSetting(); });
}

}  // namespace

// The press handlers hold the panel by reference, so they must not be called after it is
// destroyed.
HomePanel& BuildHome(InterfaceBuilder& ui, GameObject& canvas) {
  HomePanel& home = ui.MakePanel<HomePanel>("HomePanel", canvas, false);
  GameObject& content = InterfaceBuilder::Content(home);
  BuildScenery(ui, content);
  BuildTitle(ui, content);
  // A node without size that marks where the figures stand; raising it moves both together. It is
  // made after the scenery, which belongs behind the figures.
  GameObject& feet = ui.Node("figures feet", content, {0, 0}, {0.5f, 0}, {0, kHillTop});
  AddHomeCharacter(ui, home, feet);
  AddTitleEnemy(ui, home, feet);
  BuildSideButtons(ui, home, content);
  BuildPlayButtons(ui, home, content);
  return home;
}
