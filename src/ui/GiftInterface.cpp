/*
 * Builds the gift panel and the gift popup, and the win panel's row showing progress toward the
 * next prize. BuildGiftScreens creates both screens and hands the progress track a function that
 * turns a catalogue record into its picture. The builders fill the panels' fields with the parts
 * the panels later show, hide or change; the character figures are left out when the catalogue is
 * missing. BuildWinProgress stands apart: it adds to a card that belongs to the win panel and
 * gives that panel a callback.
 */
#include "ui/GiftInterface.h"

#include <string>

#include "economy/ProgressComponent.h"
#include "economy/SkinAndGunManage.h"
#include "economy/UIProgressComponent.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/GiftPanel.h"
#include "ui/GiftPopUp.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/SkeletonSprites.h"
#include "ui/WinPanel.h"

namespace {
constexpr const char* kGunIconSlot = "00/gun";  // where the player skeleton keeps the guns' icons
constexpr float kGunZoom = 2.6f;                // the gun icons are HUD-sized
constexpr float kFigureScale = 300.0f;          // canvas units per world unit of the shown skin
constexpr Color kShine = Color::Hex(0xFFE98A, 0.55f);

const Sprite* GunPicture(const SkinData& gun) { return SkeletonSprites::Attachment(kGunIconSlot, gun.iconProgressEndgame); }

// The track's prize icon: the gun itself, or the figure wearing the skin.
const Sprite* PrizePicture(const SkinData& record, bool isGun) {
  // Both kinds keep their picture's name in iconProgressEndgame, but for a gun it names an
  // attachment in the gun slot and for a skin it goes to the figure lookup.
  return isGun ? GunPicture(record) : SkeletonSprites::Figure(record.iconProgressEndgame);
}

// A character of the player skeleton in idle on the interface.
SkeletonAnimation& Figure(InterfaceBuilder& ui, GameObject& space, const std::string& name, const SkinAndGunManage& catalogue) {
  GameObject& figure = ui.scene.CreateObject(name, &space);
  SkeletonAnimation& animation = figure.AddComponent<SkeletonAnimation>(catalogue.animDataAsset);
  // Idle loops from the start, so the caller has just the outfit left to set.
  animation.SetAnimation(0, "Idle", true);
  figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  return animation;
}

GiftPanel& BuildGiftPanel(InterfaceBuilder& ui, GameObject& canvas) {
  GiftPanel& gift = ui.MakePanel<GiftPanel>("GiftPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(gift), {900, 1120}, {0, -20});
  GameObject& ribbon = ui.Ribbon(card, "YOU GOT A GIFT", Color::Hex(0xAB63E8));
  gift.title = ribbon.children().back()->GetComponent<Text>();
  // The panel gets the lookup as a function, so it can ask for a gun's picture once the gift is
  // known.
  gift.gunPicture = GunPicture;

  GameObject& stage = ui.Node("IconAndEffectDad", card, {620, 620}, {0.5f, 1}, {0, -470});
  GameObject& shine = ui.Node("shine", stage, {600, 600});
  ui.Box(shine, kShine).shape = Image::Shape::Circle;
  gift.IconAndEffectDad = &stage;

  // The node has no size or sprite yet; its scale of 2.6 will enlarge whatever gun picture it is
  // given.
  GameObject& gun = ui.Node("gift gun", stage, {});
  gun.transform().localScale = {kGunZoom, kGunZoom};
  gift.GiftImage = &gun.AddComponent<Image>();

  GameObject& box = ui.Node("gift box", stage, {360, 360});
  ui.Picture(box, InterfaceArt::Gift());
  gift.CoinRewardOb = &box;
  gift.coinEffectStartPos = &box.transform();
  StateAnimator& boxAnimator = box.AddComponent<StateAnimator>();
  boxAnimator.AddClip("loop", PulseClip(box.transform(), 0.06f, 1.0));
  boxAnimator.AddClip("open", RestClip(box.transform()));
  gift.GiftBoxAnimator = &boxAnimator;

  // Without a catalogue or its skeleton data no figures are built, and characterAnim, skinDay3 and
  // skinDay7 stay as the panel declares them.
  if (const SkinAndGunManage* catalogue = SkinAndGunManage::Instance; catalogue && catalogue->animDataAsset) {
    GameObject& space = ui.scene.CreateObject("figure space", &stage);
    // The shared origin of the figures: the stage is 620 high, so 270 below its middle is 310 -
    // 270 = 40 units above its lower edge.
    space.transform().localPosition = {0, -270};
    space.transform().localScale = {kFigureScale, kFigureScale};
    gift.characterAnim = &Figure(ui, space, "gift character", *catalogue);
    // The daily reward's gifts, granted already: the day-3 skin, the day-7 skin with its gun.
    SkeletonAnimation& day3 = Figure(ui, space, "day 3 gift", *catalogue);
    if (const SkinData* skin = catalogue->GetSkinData(catalogue->idSkinDay3)) day3.SetSkin(skin->name);
    SkeletonAnimation& day7 = Figure(ui, space, "day 7 gift", *catalogue);
    if (const SkinData* skin = catalogue->GetSkinData(catalogue->idSkinDay7)) day7.SetSkin(skin->name);
    // The same gun attachment is put into two slots; a slot the skeleton lacks gives an empty
    // handle and is passed over.
    if (const SkinData* day7Gun = catalogue->GetGunData(catalogue->idGunDay7))
      for (const char* slot : {"rocket", kGunIconSlot})
        if (SlotHandle held = day7.FindSlot(slot)) held.SetAttachment(day7Gun->name);
    gift.skinDay3 = &day3.gameObject();
    gift.skinDay7 = &day7.gameObject();
    // Both daily figures share one spot with the gift character, so they start hidden until the
    // panel picks one.
    for (GameObject* display : {gift.skinDay3, gift.skinDay7}) display->SetActive(false);
  }

  GameObject& firework = ui.Node("firework", card, {860, 200}, {0.5f, 1}, {0, -120});
  for (int i = 0; i < 5; ++i) {
    // For i = 0 to 4 the x offsets are -360, -180, 0, 180 and 360, and the odd ones sit 50 units
    // higher.
    GameObject& spark = ui.Node("spark " + std::to_string(i + 1), firework, {60, 60}, {0.5f, 0.5f},
                                {(i - 2) * 180.0f, (i % 2) * 50.0f});
    ui.Picture(spark, InterfaceArt::Star());
  }
  gift.fireworkEff = &firework;
  firework.SetActive(false);

  Button& take = ui.WideButton(card, "get gift", "GET IT", Color::Hex(0x43C35E), {560, 160}, {0, -310},
                               [&gift] { gift.ButtonAds(); });
  GameObject& video = ui.Node("get gift video", take.gameObject(), {100, 100}, {0, 0.5f}, {70, 0});
  ui.Picture(video, InterfaceArt::Video());
  gift.GetGiftAdsButton = &take.gameObject();
  gift.NextButton =
      &ui.WideButton(card, "skip gift", "NO, THANKS", Color::Hex(0x8D99AE), {420, 120}, {0, -470}, [&gift] {
           gift.ButtonNext();
         }).gameObject();
  gift.NextAfterGetGiftButton =
      &ui.WideButton(card, "continue", "CONTINUE", Color::Hex(0xFFA726), {520, 150}, {0, -380}, [&gift] {
           gift.ButtonNext();
         }).gameObject();
  // CONTINUE is 150 high around -380 and reaches down to -455, while NO, THANKS reaches up to
  // -410, so the two must not show together.
  gift.NextAfterGetGiftButton->SetActive(false);
  // Both exits run ButtonNext; the back key is given the pair because one takes the place of the
  // other.
  BackKey::PressesButton(gift, {gift.NextButton->GetComponent<Button>(), gift.NextAfterGetGiftButton->GetComponent<Button>()});
  return gift;
}

GiftPopUp& BuildGiftPopUp(InterfaceBuilder& ui, GameObject& canvas) {
  GiftPopUp& popup = ui.MakePanel<GiftPopUp>("GiftPopUp", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(popup), {820, 860});
  ui.Ribbon(card, "REWARD", Color::Hex(0xF29E02));

  GameObject& icons = ui.Node("reward icon", card, {260, 260}, {0.5f, 1}, {0, -260});
  GameObject& coin = ui.Node("coin icon", icons, {240, 240});
  ui.Picture(coin, InterfaceArt::Coin());
  GameObject& drill = ui.Node("drill icon", icons, {240, 240});
  ui.Picture(drill, InterfaceArt::Drill());
  // The two icons lie on the same spot, so the popup has to show the one that fits the reward.
  popup.coinIcon = &coin;
  popup.drillIcon = &drill;
  popup.valueText = &ui.Label(card, "value", "+100 <sprite=0>", 76, {700, 110}, {0.5f, 0.5f}, {0, 20},
                              InterfacePalette::kInk);

  GameObject& offer = ui.Node("double", card, InterfaceArt::OfferButton().size, {0.5f, 0.5f}, {0, -160});
  popup.adsBtn_Img = &ui.Picture(offer, InterfaceArt::OfferButton());
  popup.adsBtn_Img->raycastTarget = true;
  popup.adsBtn_Normal_spr = &InterfaceArt::OfferButton();
  popup.adsBtn_Disabled_spr = &InterfaceArt::OfferButtonUsed();
  GameObject& video = ui.Node("double video", offer, {110, 110}, {0, 0.5f}, {80, 0});
  popup.adsIcon_Img = &ui.Picture(video, InterfaceArt::Video());
  popup.adsIcon_Normal_spr = &InterfaceArt::Video();
  popup.adsIcon_Disabled_spr = &InterfaceArt::VideoUsed();
  popup.adsCoinValueText = &ui.Label(offer, "double coins", "+200 <sprite=0>", 60, {300, 120}, {0.5f, 0.5f}, {40, 0});
  // Overlaps the coin text above, so the popup must show either the coin amount or the drill
  // amount with its icon.
  popup.adsDrillValueText = &ui.Label(offer, "double drills", "+2", 60, {200, 120}, {0.5f, 0.5f}, {0, 0});
  GameObject& drillAds = ui.Node("double drill icon", offer, {90, 90}, {1, 0.5f}, {-80, 0});
  ui.Picture(drillAds, InterfaceArt::Drill());
  popup.drillIconAds = &drillAds;
  popup.adsBtn_Btn = &offer.AddComponent<Button>();
  popup.adsBtn_Btn->onClick = [&popup] { popup.ButtonAds(); };
  popup.adsBtn_Animator = &offer.AddComponent<StateAnimator>();
  popup.adsBtn_Animator->AddClip("loop", PulseClip(offer.transform(), 0.05f, 1.0));
  popup.adsBtn_Animator->AddClip("stop", RestClip(offer.transform()));
  popup.adsText_normalColor = InterfacePalette::kWhite;
  popup.adsText_disabledColor = Color::Hex(0xE0E0E0);

  popup.noThankButton = &ui.WideButton(card, "no thanks", "NO, THANKS", Color::Hex(0x8D99AE), {420, 120}, {0, -330},
                                       [&popup] { popup.ButtonNo(); })
                             .gameObject();
  BackKey::PressesButton(popup, {popup.noThankButton->GetComponent<Button>()});
  return popup;
}
}  // namespace

GiftScreens BuildGiftScreens(InterfaceBuilder& ui, GameObject& canvas) {
  GiftPanel& panel = BuildGiftPanel(ui, canvas);
  GiftPopUp& popup = BuildGiftPopUp(ui, canvas);
  // The progress track is optional; without it the screens are still returned.
  if (ProgressComponent* track = ProgressComponent::Instance) {
    track->iconGiftBox = &InterfaceArt::Gift();
    track->prizePicture = PrizePicture;
  }
  return {panel, popup};
}

void BuildWinProgress(InterfaceBuilder& ui, WinPanel& win, GameObject& card) {
  // One line between the coin reward and the offer: the prize filling up, then its percentage.
  GameObject& row = ui.Node("progress", card, {560, 120}, {0.5f, 0.5f}, {-135, -108});
  GameObject& bar = ui.Node("progress prize", row, {120, 120}, {0, 0.5f}, {60, 0});
  UIProgressComponent& display = bar.AddComponent<UIProgressComponent>();
  // The dim prize underneath, the bright one filling up over it.
  GameObject& under = ui.Node("prize empty", bar, {120, 120});
  // Both layers start as the gift box and have the same size and centre, so the bright one lines
  // up with the dim one.
  display.iconSkinImg = &ui.Picture(under, InterfaceArt::Gift());
  display.iconSkinImg->color = Color{0.35f, 0.35f, 0.45f, 0.6f};
  GameObject& prizeFill = ui.Node("prize fill", bar, {120, 120});
  display.progressFillImg = &ui.Picture(prizeFill, InterfaceArt::Gift());
  display.progressFillImg->fillMethod = Image::FillMethod::Vertical;
  // At 0 the bright layer shows nothing; at 0.25 it covers a quarter of the dim prize's height.
  display.progressFillImg->fillAmount = 0.0f;
  ui.Label(row, "progress caption", "NEXT GIFT", 48, {260, 80}, {0, 0.5f}, {270, 0}, InterfacePalette::kInk);
  display.progressText = &ui.Label(row, "progress percent", "0%", 64, {150, 90}, {1, 0.5f}, {-75, 0}, Color::Hex(0xAB63E8));
  // The row is the parent of the whole track, so listing it alone lets the panel toggle everything
  // at once.
  win.progressObjects = {&row};
  // The win panel drives the track through this callback; `display` lives on the bar node, so the
  // reference holds as long as the card does.
  win.UpdateProgress = [&display](float fill) { display.UpdateProgress(fill); };
}
