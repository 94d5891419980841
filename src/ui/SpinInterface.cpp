/*
 * Assembles the wheel screen and the win panel's entry to it, and hands the finished nodes to
 * SpinRewardPanel and WinPanel as pointers, sprites and callbacks. No spinning happens here: the
 * panel later turns the roll node, swaps the sprites and plays the clips it was given. The slot
 * views, the painted wheel and the controller's reward list are matched by index, so their order
 * must agree. The two panels are tied both ways, the wheel knowing where to return and the win
 * panel how to open it.
 */
#include "ui/SpinInterface.h"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/SkinAndGunManage.h"
#include "economy/SpinRewardController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/SkeletonSprites.h"
#include "ui/SpinArt.h"
#include "ui/SpinRewardItem.h"
#include "ui/SpinRewardPanel.h"
#include "ui/WinPanel.h"

namespace {
constexpr float kWheelSize = 820.0f;
constexpr float kSlotRadius = 250.0f;  // from the wheel's centre to a slot's picture
constexpr const char* kGunIconSlot = "00/gun";
// The wheel's tuning: about 2.5 s up to full speed, 2 s down onto the slot.
constexpr float kMaxVelocity = 900.0f;
constexpr float kAcceleration = 360.0f;
// Braking from full speed takes 900 / 450 = 2 s and covers 900 * 2 - 0.5 * 450 * 4 = 900 degrees,
// two and a half turns. IESpin works out its starting angle from these same values.
constexpr float kDeceleration = 450.0f;

// Slot 1's item pictures are shown at a third of their size: drawn as large as the gift panel's.
constexpr float kItemPictureSide = 300.0f;

// Finds the picture of a skin or gun by its catalogue id. A skin without a record or figure gets
// the general badge, while a gun without one gives nullptr, and SpinRewardItem then hides the
// icon.
const Sprite* ItemIcon(RewardType type, int id) {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (type == RewardType::SKIN) {
    const SkinData* skin = catalogue ? catalogue->GetSkinData(id) : nullptr;
    const Sprite* figure = skin ? SkeletonSprites::Figure(skin->iconProgressEndgame, kItemPictureSide) : nullptr;
    return figure ? figure : &SpinArt::SkinBadge();
  }
  const SkinData* gun = catalogue ? catalogue->GetGunData(id) : nullptr;
  return gun ? SkeletonSprites::Attachment(kGunIconSlot, gun->iconProgressEndgame, 0.0f, kItemPictureSide) : nullptr;
}

// Pictures for the slots the controller holds: coins and drills by kind, slot 1 by its item.
void GiveSlotsPictures(SpinRewardController& controller) {
  controller.coinRandomIcon = &InterfaceArt::Coin();
  // Handed over as a function, so the controller can ask for an item's picture later, when the
  // item is known.
  controller.itemIcon = ItemIcon;
  for (RewardData& slot : controller.listRewardData) {
    // Pictures already set are kept, so this can run again without undoing them. Slots of type
    // SKIN or GUN are passed over here.
    if (slot.icon) continue;
    if (slot.type == RewardType::COIN) slot.icon = &InterfaceArt::Coin();
    if (slot.type == RewardType::DRILL) slot.icon = &InterfaceArt::Drill();
  }
}

void BuildSlots(InterfaceBuilder& ui, GameObject& roll, SpinRewardPanel& panel) {
  for (int i = 0; i < 8; ++i) {
    // Index i must follow the painted wheel's order, counter-clockwise. The minus on the sine does
    // that: 90 degrees gives (-250, 0), left of the centre.
    const float degrees = SpinRewardPanel::_offsetRotation_SpinRewardItems + SpinRewardPanel::kSlotDegrees * i;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Counter-clockwise from the top; the views stay upright on the wheel and turn with it.
    GameObject& slot = ui.Node("slot " + std::to_string(i), roll, {180, 220}, {0.5f, 0.5f},
                               Vector2{-std::sin(radians), std::cos(radians)} * kSlotRadius);
    GameObject& picture = ui.Node("icon", slot, {110, 110}, {0.5f, 0.5f}, {0, 35});
    SpinRewardItem& item = slot.AddComponent<SpinRewardItem>();
    // The coin only stands in until UpdateData puts in the slot's own picture.
    item.icon = &ui.Picture(picture, InterfaceArt::Coin());
    item.descrciption = &ui.Label(slot, "caption", "", 44, {170, 60}, {0.5f, 0.5f}, {0, -50});
    // The place in this list is the slot number: CheckSkin gives view i the record i.
    panel._uISpinRewardItems.push_back(&item);
  }
}

// Gold and pink sparks bursting from the wheel's hub when a slot is won.
ParticleSystem& BuildFirework(InterfaceBuilder& ui, GameObject& card, Vector2 wheelCentre) {
  GameObject& object = ui.Node("firework", card, {10, 10}, {0.5f, 1}, wheelCentre);
  ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
  sparks.space = RenderSpace::Interface;
  sparks.particleShape = ParticleShape::Spark;
  sparks.sparkStretch = 0.06f;
  sparks.bursts = {{0.0f, 70}};
  sparks.startLifetime = {0.7f, 1.3f};
  // As long as the longest-lived spark, 1.3 s, since the only burst comes at time 0.
  sparks.duration = sparks.startLifetime.max;
  sparks.startSpeed = {600.0f, 1400.0f};
  sparks.startSize = {10.0f, 20.0f};
  sparks.drag = 1.6f;
  sparks.startColor = Color::Hex(0xFFD23F);
  sparks.startColorAlt = Color::Hex(0xFF6FB5);
  sparks.mixStartColors = true;
  // The keys stay white and change only the opacity, so the gold and pink are kept: nearly solid
  // for 70% of a spark's life, then fading out.
  sparks.colorOverLifetime.keys = {{0.0f, Color{1, 1, 1, 1}}, {0.7f, Color{1, 1, 1, 0.9f}}, {1.0f, Color{1, 1, 1, 0}}};
  return sparks;
}

// A button painted with a spin-button picture and a caption; returns its image.
Image& SpinButton(InterfaceBuilder& ui, GameObject& parent, const std::string& name, const std::string& caption,
                  Vector2 offset, Button*& button, Text*& label) {
  // Starts with the available picture in both cases; the panel changes the image's sprite later,
  // which is why the image is returned.
  GameObject& object = ui.Node(name, parent, SpinArt::SpinButton(true).size, {0.5f, 0}, offset);
  Image& image = ui.Picture(object, SpinArt::SpinButton(true));
  image.raycastTarget = true;
  // The caption sits 30 units right of the middle, leaving room for an icon on the left.
  label = &ui.Label(object, name + " caption", caption, 62, {300, 110}, {0.5f, 0.5f}, {30, 4});
  button = &object.AddComponent<Button>();
  return image;
}
}  // namespace

SpinRewardPanel& BuildSpin(InterfaceBuilder& ui, GameObject& canvas, WinPanel& win) {
  SpinRewardPanel& panel = ui.MakePanel<SpinRewardPanel>("SpinRewardPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(panel), {1000, 1560}, {0, -20});
  ui.Ribbon(card, "LUCKY SPIN", Color::Hex(0xAB63E8));
  if (SpinRewardController* controller = SpinRewardController::Instance) GiveSlotsPictures(*controller);

  // Measured from the middle of the card's top edge: 150 down to the wheel's rim plus half its
  // size, so the centre is at -560.
  const Vector2 wheelCentre{0, -150 - kWheelSize * 0.5f};
  GameObject& wheel = ui.Node("wheel", card, {kWheelSize, kWheelSize}, {0.5f, 1}, wheelCentre);
  GameObject& leds = ui.Node("leds", wheel, SpinArt::LedRing(false).size);
  panel._spinLed_Img = &ui.Picture(leds, SpinArt::LedRing(false));
  panel._spinLed_Spr = &SpinArt::LedRing(false);
  panel._spinLed_Spr1 = &SpinArt::LedRing(true);
  // Only this node turns. The lamps and the pointer hang on its parent, so they stay still while
  // the slots go round.
  GameObject& roll = ui.Node("roll", wheel, {kWheelSize, kWheelSize});
  ui.Picture(roll, SpinArt::Wheel()).raycastTarget = true;
  // The whole wheel is a button: a press during a spin ends it at once, and at rest it does
  // nothing.
  roll.AddComponent<Button>().onClick = [&panel] { panel.OnClick_BackBt(); };
  panel._roll_Trans = &roll.transform();
  BuildSlots(ui, roll, panel);
  GameObject& pointer = ui.Node("pointer", wheel, SpinArt::Pointer().size, {0.5f, 1}, {0, 20});
  ui.Picture(pointer, SpinArt::Pointer());
  panel._spinPointer_Trans = &pointer.transform();

  panel._freeSpin_Img = &SpinButton(ui, card, "free spin", "FREE", {-230, 330}, panel._freeSpin_Btn, panel._freeSpin_Text);
  panel._freeSpin_Btn->onClick = [&panel] { panel.OnClick_FreeSpinBt(); };
  panel._freeSpinAvailable_Spr = &SpinArt::SpinButton(true);
  panel._freeSpinUnavailable_Spr = &SpinArt::SpinButton(false);
  panel.freeSpinAvailableColor = InterfacePalette::kWhite;
  panel.freeSpinNotAvailableColor = Color::Hex(0xE0E0E0);
  panel._freeSpin_Text->SetText("FREE");
  // This button has no icon, so its caption moves back to the middle.
  panel._freeSpin_Text->gameObject().GetComponent<UIRect>()->offset = {0, 4};

  panel._adsBtn_Img = &SpinButton(ui, card, "ads spin", "SPIN", {230, 330}, panel._adsBtn_Btn, panel._adsBtn_Text);
  panel._adsBtn_Btn->onClick = [&panel] { panel.OnClick_AdsSpinBt(); };
  // There is no unavailable picture to set here: SetAdsAvailable borrows the free button's grey
  // one.
  panel._adsBtn_Available_Spr = &SpinArt::SpinButton(true);
  panel.adsBtnAvailableColor = InterfacePalette::kWhite;
  GameObject& video = ui.Node("ads icon", panel._adsBtn_Btn->gameObject(), {100, 100}, {0, 0.5f}, {70, 4});
  panel._adsIcon_Img = &ui.Picture(video, InterfaceArt::Video());
  panel._adsIcon_Available_Spr = &InterfaceArt::Video();
  panel._adsIcon_NotAvailable_Spr = &InterfaceArt::VideoUsed();
  panel._adsBtn_Anim = &panel._adsBtn_Btn->gameObject().AddComponent<StateAnimator>();
  // The names "loop" and "stop" must match those SetAdsAvailable plays.
  panel._adsBtn_Anim->AddClip("loop", PulseClip(panel._adsBtn_Btn->transform(), 0.05f, 1.0));
  panel._adsBtn_Anim->AddClip("stop", RestClip(panel._adsBtn_Btn->transform()));

  panel._countdown_Text =
      &ui.Label(card, "countdown", "12:00:00", 60, {420, 70}, {0.5f, 0}, {-230, 170}, InterfacePalette::kInk);
  ui.Label(panel._countdown_Text->gameObject(), "countdown caption", "NEXT FREE SPIN", 40, {420, 50}, {0.5f, 1},
           {0, 25}, InterfacePalette::kInk);
  // Hidden until UpdateUI finds no free spin. The "NEXT FREE SPIN" caption is its child and so
  // comes and goes with it.
  panel._countdown_Text->gameObject().SetActive(false);
  GameObject& hand = ui.Node("free spin hand", card, {120, 150}, {0.5f, 0}, {-120, 230});
  ui.Picture(hand, InterfaceArt::Hand());
  panel.handFreeSpin = &hand;

  panel.fireWork = &BuildFirework(ui, card, wheelCentre);  // over the slots and the buttons
  // The close button is also given to BackKey, so both ways out go through ButtonBack and its
  // refusal to leave during a spin.
  BackKey::PressesButton(panel, {&ui.IconButton(card, "spin back", InterfaceArt::Close(), 130, {1, 1}, {-30, -30},
                                                 [&panel] { panel.ButtonBack(); })});

  panel._maxSpinVelocity = kMaxVelocity;
  panel._accelerationVelocity = kAcceleration;
  panel._deaccelerationVelocity = kDeceleration;
  // Seconds between lamp changes at a standstill; at full speed LedEffect halves it to 0.06. The
  // pointer's 0.1 below becomes 0.05 in the same way.
  panel._ledSpeedGain = 0.12f;
  panel._pointerSFXGain = 0.1f;
  panel.winPanel = &win;
  // The callback holds a reference to the panel, so the panel must live as long as `win` may call
  // it.
  win.openSpinFromWin = [&panel] { panel.ActiveFromWin(); };
  // The controller is looked up at each call, so it may appear after the screen is built; until
  // then the answer is no.
  win.hasFreeSpin = [] { return SpinRewardController::Instance && SpinRewardController::Instance->HasFreeSpin(); };
  return panel;
}

// Adds the entry's parts to the win panel's card and leaves pointers to them in `win`, which can
// then show or hide each one. The badge is a child of the button, so hiding the button hides it
// too, while the hand and its text hang on the card and have to be switched separately.
void BuildWinSpinEntry(InterfaceBuilder& ui, GameObject& card, WinPanel& win) {
  Button& spin = ui.IconButton(card, "spin", SpinArt::Wheel(), 170, {0.5f, 0}, {340, 130}, [&win] { win.ButtonSpin(); });
  win.SpinButton = &spin.gameObject();
  GameObject& badge = ui.Node("spin badge", spin.gameObject(), {60, 60}, {1, 1}, {-5, -5});
  ui.Box(badge, Color::Hex(0xE5484D), 30).shape = Image::Shape::Circle;
  ui.Label(badge, "spin badge mark", "!", 48, {60, 60});
  win.notiSpin = &badge;
  // The hand reaches up to the button from below; the call stands over it.
  GameObject& hand = ui.Node("spin pointer", card, {110, 140}, {0.5f, 0}, {355, -10});
  ui.Picture(hand, InterfaceArt::Hand());
  win.tutSpin = &hand;
  win.tutSpin1 = &ui.Label(card, "spin pointer text", "SPIN!", 50, {200, 60}, {0.5f, 0}, {340, 250},
                           Color::Hex(0xAB63E8)).gameObject();
}
