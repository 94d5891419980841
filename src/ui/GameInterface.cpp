/*
 * Creates the main canvas and its panels, then wires them to each other through pointers and
 * callbacks. BuildGameInterface runs the builders one by one, keeps the references they return and
 * hands them to the two link functions once the panels exist. Panels are siblings under the
 * canvas, so the order of the calls also decides which lies over which. Button handlers hold
 * panels by reference, so a panel has to live as long as the buttons that call it. ShopCells and
 * BuildHud read their singletons while building, so those must exist by then to have an effect.
 */
#include "ui/GameInterface.h"

#include <algorithm>
#include <functional>
#include <string>

#include "economy/CoinAddEffectUI.h"
#include "economy/CoinUI.h"
#include "economy/RewardData.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Application.h"
#include "platform/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "player/BulletUIManage.h"
#include "player/CameraFraming.h"
#include "ui/BackKey.h"
#include "ui/ChestButton.h"
#include "ui/ChestInterface.h"
#include "ui/DailyRewardInterface.h"
#include "ui/DailyRewardPanel.h"
#include "ui/EndPanelCharacter.h"
#include "ui/GameScreens.h"
#include "ui/GiftInterface.h"
#include "ui/GiftPanel.h"
#include "ui/GiftPopUp.h"
#include "ui/HomeInterface.h"
#include "ui/HomePanel.h"
#include "ui/HudLayout.h"
#include "ui/IconImage.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/KeyPanel.h"
#include "ui/LevelSelectInterface.h"
#include "ui/LosePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/PopupInterface.h"
#include "ui/RequirePopup.h"
#include "ui/SelectLevelPanel.h"
#include "ui/SettingPanel.h"
#include "ui/ShopInterface.h"
#include "ui/ShopPanel.h"
#include "ui/ShopSkinPanel.h"
#include "ui/SpinInterface.h"
#include "ui/SpinRewardPanel.h"
#include "ui/Taptoplay.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

// Enough item cells for the longer catalogue list.
int ShopCells() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return 0;
  // One set of cells serves both lists: 12 skins and 9 guns give 12 cells.
  return static_cast<int>(std::max(catalogue->listSkinData.size(), catalogue->listGunData.size()));
}

// The band at the bottom holds everything a player touches to play (joystick, hint, tutorials,
// drill button); the camera keeps the level above it and below the top strip.
void BuildHudBand(InterfaceBuilder& ui, PlayingPanel& hud, GameObject& content, Joystick* joystick) {
  GameObject& band = ui.Node("band", content, {1080, CameraFraming::kHudBottomBand}, {0.5f, 0.0f},
                             {0, CameraFraming::kHudBottomBand * 0.5f});
  // Children anchor at the band's mid-height but their places are given from its bottom edge, so
  // this subtracts half the height. In a band 600 high, a point 200 above the edge becomes -100.
  const auto inBand = [](Vector2 fromBottom) { return fromBottom - Vector2{0, CameraFraming::kHudBottomBand * 0.5f}; };

  GameObject& drill = ui.Node("drill", band, {180, 180}, {1, 0.5f}, {-130, inBand({0, 200}).y});
  ui.Box(drill, Color::Hex(0xFFB020), 90, true).shape = Image::Shape::Circle;
  GameObject& drillIcon = ui.Node("drill icon", drill, {110, 110}, {0.5f, 0.5f}, {0, 12});
  ui.Picture(drillIcon, InterfaceArt::Drill());
  GameObject& countPlate = ui.Node("drill count plate", drill, {100, 56}, {0.5f, 0}, {0, 8});
  ui.Box(countPlate, Color::Hex(0x2B2D42), 28);
  hud.drillCountText = &ui.Label(countPlate, "drill count", "AD", 40, {100, 56});
  // The handler holds the panel by reference and runs long after this function returns, so the
  // panel must outlive its button.
  drill.AddComponent<Button>().onClick = [&hud] { hud.ButtonDrill(); };
  hud.DrillButton = &drill;
  GameObject& drillHand = ui.Node("drill pointer", band, {120, 150}, {1, 0.5f}, {-280, inBand({0, 200}).y});
  ui.Picture(drillHand, InterfaceArt::Hand());
  Text& drillTip =
      ui.Label(band, "drill tip", "Tap to drill through the ground!", 44, {720, 70}, {1, 0.5f}, {-400, inBand({0, 45}).y});
  hud.TutDrill = {&drillHand, &drillTip.gameObject()};

  GameObject& hint = ui.Node("tap to play", band, {760, 110}, {0.5f, 0.5f}, inBand({0, 405}));
  ui.Label(hint, "tap to play text", "TAP TO PLAY", 88, {760, 110});
  // Taptoplay is given the joystick, so without one the hint goes without the component.
  if (joystick) hint.AddComponent<Taptoplay>().joyStick = joystick;
  StateAnimator& hintPulse = hint.AddComponent<StateAnimator>();
  hintPulse.AddClip("pulse", PulseClip(hint.transform(), 0.06f, 1.2));
  hintPulse.defaultClip = "pulse";
  hud.tapToPlayCheck = &hint;

  // The aiming tutorial fills the band's right half beside the joystick; it goes at the first touch.
  Text& tip = ui.Label(band, "aim tip", "Touch and drag to aim. Hold to steer the rocket!", 50, {520, 250}, {0.5f, 0.5f},
                       inBand({280, 215}));
  tip.wrap = true;
  hud.TutText = &tip.gameObject();
  // The rest position is copied into the clip below, which sets the offset from it each time
  // instead of adding to the current one, so repeated drags do not drift.
  const Vector2 handRest = inBand(HudLayout::kJoystickTutorial + Vector2{60, -70});
  GameObject& hand = ui.Node("aim hand", band, {140, 175}, {0.5f, 0.5f}, handRest);
  ui.Picture(hand, InterfaceArt::Hand());
  // The hand shows the gesture: it presses the joystick and drags toward the enemy, again and again.
  StateAnimator& gesture = hand.AddComponent<StateAnimator>();
  UIRect* handRect = hand.GetComponent<UIRect>();
  gesture.AddClip("drag", {1.6, [handRect, handRest](float t) {
                             // The clamp splits the clip in three: up to t = 0.2 the hand rests,
                             // from 0.2 to 0.7 it moves, and after that it stays at the far end.
                             // At t = 0.45 the ratio is 0.25 / 0.5 = 0.5, which the sine ease
                             // leaves at 0.5, so the hand is 45 units to the right.
                             const float drag = Eased(Ease::InOutSine, std::clamp((t - 0.2f) / 0.5f, 0.0f, 1.0f));
                             handRect->offset = handRest + Vector2{90 * drag, 0};
                           },
                           nullptr, nullptr, true});
  gesture.defaultClip = "drag";
  hud.TutHand = &hand;
  if (joystick) {
    tip.gameObject().AddComponent<Taptoplay>().joyStick = joystick;
    hand.AddComponent<Taptoplay>().joyStick = joystick;
  }
  for (GameObject* tut : hud.TutDrill) tut->SetActive(false);
}

PlayingPanel& BuildHud(InterfaceBuilder& ui, GameObject& canvas, Joystick* joystick) {
  PlayingPanel& hud = ui.MakePanel<PlayingPanel>("PlayingPanel", canvas, false);
  GameObject& content = InterfaceBuilder::Content(hud);
  hud.joystick = joystick;

  GameObject& bar = ui.Node("top bar", content, {1080, CameraFraming::kHudTopStrip}, {0.5f, 1.0f},
                            {0, -CameraFraming::kHudTopStrip * 0.5f});
  // Offsets in the bar count from its middle, so barTop is its upper edge. barTop - 95 puts a
  // centre 95 units below that edge whatever the strip's height: in a strip 300 high it is 150 -
  // 95 = 55.
  const float barTop = CameraFraming::kHudTopStrip * 0.5f;
  GameObject& plate = ui.Node("level plate", bar, {400, 110}, {0.5f, 0.5f}, {0, barTop - 95});
  ui.Box(plate, Color::Hex(0x2B2D42, 0.75f), 55);
  hud.levelText = &ui.Label(plate, "level", "LEVEL 1", 66, {370, 100});
  ui.IconButton(bar, "replay", InterfaceArt::Replay(), 130, {1, 0.5f}, {-240, barTop - 95}, [&hud] { hud.ButtonReplay(); });
  Button& skip =
      ui.IconButton(bar, "skip", InterfaceArt::Skip(), 130, {1, 0.5f}, {-90, barTop - 95}, [&hud] { hud.ButtunSkip(); });
  GameObject& skipBadge = ui.Node("skip badge", skip.gameObject(), {70, 70}, {0.5f, 0}, {0, -10});
  ui.Picture(skipBadge, InterfaceArt::Video());

  // One rocket per shot under the level line; the counter copies this first one.
  if (BulletUIManage* shots = BulletUIManage::Instance) {
    GameObject& shot = ui.Node("shot", bar, InterfaceArt::ShotIcon().size, {0.5f, 0.5f}, {0, barTop - 225});
    // The counter keeps pointers to this picture and its sprite, so both must stay alive while it
    // uses them.
    shots->imgSample = &ui.Picture(shot, InterfaceArt::ShotIcon());
    shots->bulletSprite = &InterfaceArt::ShotIcon();
    shots->iconSpacing = 76.0f;
    shots->disabledColor = Color{0.35f, 0.35f, 0.4f, 0.55f};
  }

  // The navigation buttons show only while the screen they open exists (PlayingPanel::screenButtons).
  const auto screenButton = [&](const char* name, const Sprite& icon, Vector2 anchor, Vector2 offset,
                                BasePanel* PlayingPanel::*screen, void (PlayingPanel::*press)()) -> GameObject& {
    // `press` is copied because it is a parameter of this helper and gone by the time the button
    // is pressed; `hud` refers to the panel itself.
    Button& button = ui.IconButton(bar, name, icon, 130, anchor, offset, [&hud, press] { (hud.*press)(); });
    // The entry stores which member to look at, not its present value: the panels are built after
    // the HUD and assigned later, for example shopPanel in BuildCoinShop and homePanel in
    // LinkHomeScreens.
    hud.screenButtons.push_back({&button.gameObject(), screen});
    return button.gameObject();
  };
  screenButton("home", InterfaceArt::Home(), {0, 0.5f}, {90, barTop - 95}, &PlayingPanel::homePanel,
               &PlayingPanel::ButtonHome);
  screenButton("settings", InterfaceArt::Settings(), {0, 0.5f}, {240, barTop - 95}, &PlayingPanel::settingPanel,
               &PlayingPanel::ButtonSetting);
  screenButton("levels", InterfaceArt::Levels(), {0, 0.5f}, {90, barTop - 235}, &PlayingPanel::selectLevelPanel,
               &PlayingPanel::ButtonSelectLevel);
  screenButton("skins", InterfaceArt::Shop(), {0, 0.5f}, {240, barTop - 235}, &PlayingPanel::shopSkinPanel,
               &PlayingPanel::ButtonShopSkin);
  GameObject& coinShop = screenButton("coin shop", InterfaceArt::Coin(), {1, 0.5f}, {-165, barTop - 235},
                                      &PlayingPanel::shopPanel, &PlayingPanel::ButtonShopCoin);
  // A plus on the coin: it gets coins, it does not count them.
  GameObject& plus = ui.Node("coin shop plus", coinShop, {60, 60}, {1, 0.5f}, {0, -25});
  ui.Box(plus, Color::Hex(0x43C35E), 30).shape = Image::Shape::Circle;
  ui.Label(plus, "plus", "+", 56, {60, 60});

  BuildHudBand(ui, hud, content, joystick);
  hud.onBack = [&hud] { hud.ButtonHome(); };
  return hud;
}

void BuildCoins(InterfaceBuilder& ui, GameObject& canvas) {
  CoinUI& coins = ui.MakePanel<CoinUI>("CoinUI", canvas, false);
  GameObject& plate = ui.Node("coin plate", InterfaceBuilder::Content(coins), {320, 100}, {0, 1}, {200, -90});
  ui.Box(plate, Color::Hex(0x2B2D42, 0.8f), 50);
  GameObject& icon = ui.Node("coin icon", plate, {110, 110}, {0, 0.5f}, {20, 0});
  ui.Picture(icon, InterfaceArt::Coin());
  coins.CoinText = {&ui.Label(plate, "coins", "0", 60, {200, 90}, {0.5f, 0.5f}, {40, 0})};
  coins.CoinPosTrans = &icon.transform();
  // Switched on directly rather than through Active(), so the counter is showing as soon as the
  // interface is built.
  InterfaceBuilder::Content(coins).SetActive(true);

  // The effect is a sibling created after the counter, so its coins lie over the plate they fly
  // to.
  GameObject& effectObject = ui.scene.CreateObject("CoinAddEffectUI", &canvas);
  GameObject& model = ui.scene.CreateObject("coin template", &effectObject);
  IconImage& modelImage = model.AddComponent<IconImage>();
  modelImage.sprite = &InterfaceArt::Coin();
  modelImage.size = {84, 84};
  // The template is a model for the flying coins; inactive, it does not appear on the canvas
  // itself.
  model.SetActive(false);
  CoinAddEffectUI& effect = effectObject.AddComponent<CoinAddEffectUI>();
  effect.coinImage = &model;
  effect.distanceSquareSpawn = 150.0f;
}

// Fills the win card and gives the panel pointers to the parts it changes later: the stars'
// animators, the texts, and the offer with its two looks. The progress track, the key row and the
// spin entry come from their own builders, which take the same card.
WinPanel& BuildWin(InterfaceBuilder& ui, GameObject& canvas) {
  WinPanel& win = ui.MakePanel<WinPanel>("WinPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(win), {900, 1180}, {0, -40});
  ui.Ribbon(card, "LEVEL COMPLETE!", Color::Hex(0x43C35E));
  AddEndPanelCharacter(ui, card, "Win", "WinLoop");
  win.levelText = &ui.Label(card, "level", "LEVEL 1", 64, {600, 90}, {0.5f, 1}, {0, -150}, InterfacePalette::kInk);

  for (int i = 0; i < 3; ++i) {
    // For i = 0, 1, 2 the x offset is -250, 0 and 250, and the middle star sits 30 units higher
    // than its neighbours.
    GameObject& slot = ui.Node("star " + std::to_string(i + 1), card, {220, 220}, {0.5f, 1},
                               {(i - 1) * 250.0f, i == 1 ? -330.0f : -360.0f});
    ui.Picture(slot, InterfaceArt::EmptyStar());
    GameObject& star = ui.Node("earned", slot, {220, 220});
    ui.Picture(star, InterfaceArt::Star());
    star.SetActive(false);
    // The animator sits on the slot, which stays active while the earned star inside it is hidden.
    StateAnimator& animator = slot.AddComponent<StateAnimator>();
    GameObject* earned = &star;
    // A clip of zero length with nothing to animate; its callback hides the star, so going back to
    // idle clears what an earlier win showed.
    animator.AddClip("idle", {0.0, nullptr, [earned] { earned->SetActive(false); }, nullptr});
    animator.AddClip("in", StarInClip(star));
    win.listStarAnimator.push_back(&animator);
  }

  GameObject& rewardRow = ui.Node("reward", card, {400, 120}, {0.5f, 0.5f}, {0, 20});
  GameObject& rewardCoin = ui.Node("reward coin", rewardRow, {110, 110}, {0, 0.5f}, {55, 0});
  ui.Picture(rewardCoin, InterfaceArt::Coin());
  win.coinStartTrans = &rewardCoin.transform();
  win.coinGetText = &ui.Label(rewardRow, "reward text", "+150", 90, {280, 120}, {1, 0.5f}, {-140, 0}, Color::Hex(0xF29E02));

  // One line between the coin reward and the offer: the progress track, then the keys.
  BuildWinProgress(ui, win, card);
  BuildWinKeyRow(ui, win, card, {295, -108});

  GameObject& offer = ui.Node("ads", card, InterfaceArt::OfferButton().size, {0.5f, 0.5f}, {0, -270});
  win.adsBtn_Img = &ui.Picture(offer, InterfaceArt::OfferButton());
  // This button is put together by hand from a picture, so the image has to be told to take
  // touches.
  win.adsBtn_Img->raycastTarget = true;
  // Each offer picture comes with two sprites; the available one is the sprite the picture starts
  // with, so the panel can switch back to it.
  win.adsbtn_Available_Spr = &InterfaceArt::OfferButton();
  win.adsbtn_notAvailable_Spr = &InterfaceArt::OfferButtonUsed();
  GameObject& video = ui.Node("ads icon", offer, {110, 110}, {0, 0.5f}, {80, 0});
  win.adsIcon_Img = &ui.Picture(video, InterfaceArt::Video());
  win.adsIcon_Available_Spr = &InterfaceArt::Video();
  win.adsIcon_notAvailable_Spr = &InterfaceArt::VideoUsed();
  GameObject& offerCoin = ui.Node("ads icon 1", offer, {90, 90}, {1, 0.5f}, {-70, 0});
  win.adsIcon1_Img = &ui.Picture(offerCoin, InterfaceArt::Coin());
  win.adsIcon1_Available_Spr = &InterfaceArt::Coin();
  win.adsIcon1_notAvailable_Spr = &InterfaceArt::UsedOffer();
  win.coinStartTransAds = &offerCoin.transform();
  win.coinAdsText = &ui.Label(offer, "offer", "GET<br> 450 <sprite=0>", 52, {300, 150});
  // Both fields point at one label, so a text set through one and a colour set through the other
  // land on the same words.
  win.adsText = win.coinAdsText;
  win.adsText_normalColor = InterfacePalette::kWhite;
  win.adsText_disabledColor = Color::Hex(0xE0E0E0);
  win.buttonAds = &offer.AddComponent<Button>();
  win.buttonAds->onClick = [&win] { win.ButtonAds(); };
  win.buttonAdsAnimator = &offer.AddComponent<StateAnimator>();
  win.buttonAdsAnimator->AddClip("pulse", PulseClip(offer.transform(), 0.05f, 1.0));
  win.buttonAdsAnimator->AddClip("stop", RestClip(offer.transform()));

  ui.IconButton(card, "replay", InterfaceArt::Replay(), 160, {0.5f, 0}, {-200, 130}, [&win] { win.ButtonReplay(); });
  ui.IconButton(card, "next", InterfaceArt::Next(), 200, {0.5f, 0}, {120, 130}, [&win] { win.ButtonNext(); });
  BuildWinSpinEntry(ui, card, win);
  // The offer pulses each time the panel shows it, until it is used.
  win.buttonAdsAnimator->defaultClip = "pulse";
  return win;
}

LosePanel& BuildLose(InterfaceBuilder& ui, GameObject& canvas) {
  LosePanel& lose = ui.MakePanel<LosePanel>("LosePanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(lose), {860, 900});
  ui.Ribbon(card, "LEVEL FAILED", Color::Hex(0xE5484D));
  AddEndPanelCharacter(ui, card, "Lose", "Lose2");
  lose.levelText = &ui.Label(card, "level", "LEVEL 1", 64, {600, 90}, {0.5f, 1}, {0, -160}, InterfacePalette::kInk);
  ui.Label(card, "encourage", "So close! Try again?", 56, {760, 90}, {0.5f, 0.5f}, {0, 120}, InterfacePalette::kInk);
  ui.WideButton(card, "replay", "REPLAY", Color::Hex(0xFFA726), {640, 150}, {0, -60}, [&lose] { lose.ButtonRelay(); });
  Button& skip = ui.WideButton(card, "skip", "SKIP LEVEL", Color::Hex(0xAB63E8), {640, 150}, {0, -250},
                               [&lose] { lose.ButtonAds(); });
  GameObject& video = ui.Node("video", skip.gameObject(), {90, 90}, {0, 0.5f}, {65, 0});
  ui.Picture(video, InterfaceArt::Video());
  return lose;
}

void BuildCoinShop(InterfaceBuilder& ui, GameObject& canvas, PlayingPanel& hud) {
  ShopPanel& shop = ui.MakePanel<ShopPanel>("ShopPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(shop), {860, 1000}, {0, -40});
  ui.Ribbon(card, "COIN SHOP", Color::Hex(0xF29E02));

  // A heap of coins over the offer.
  GameObject& heap = ui.Node("coin heap", card, {420, 300}, {0.5f, 1}, {0, -330});
  // Each pair holds a coin's offset and side. The larger coin comes last and higher up, so it lies
  // over the two at 170.
  for (const auto& [offset, side] : {std::pair{Vector2{-110, -40}, 170.0f}, std::pair{Vector2{110, -40}, 170.0f},
                                     std::pair{Vector2{0, 40}, 210.0f}}) {
    GameObject& coin = ui.Node("heap coin", heap, {side, side}, {0.5f, 0.5f}, offset);
    ui.Picture(coin, InterfaceArt::Coin());
  }
  ui.Label(card, "offer title", "FREE COINS", 64, {700, 90}, {0.5f, 0.5f}, {0, 0}, InterfacePalette::kInk);

  GameObject& offer = ui.Node("coin offer", card, InterfaceArt::OfferButton().size, {0.5f, 0.5f}, {0, -150});
  ui.Picture(offer, InterfaceArt::OfferButton()).raycastTarget = true;
  GameObject& offerCoin = ui.Node("coin offer icon", offer, {100, 100}, {1, 0.5f}, {-80, 0});
  ui.Picture(offerCoin, InterfaceArt::Coin());
  // The amount comes from ShopPanel's constant, so the label follows when that value changes.
  ui.Label(offer, "coin offer text", "GET " + std::to_string(ShopPanel::kOfferCoins), 64, {320, 120}, {0.5f, 0.5f},
           {-50, 0});
  shop.adsButton = &offer.AddComponent<Button>();
  shop.adsButton->onClick = [&shop] { shop.ButtonAds(); };
  shop.AdsCoinPos = &offerCoin.transform();

  // Back presses the close button, so both ways out run ButtonClose.
  BackKey::PressesButton(shop, {&ui.WideButton(card, "close", "CLOSE", Color::Hex(0xE5484D), {420, 140}, {0, -380},
                                               [&shop] { shop.ButtonClose(); })});
  // This assignment is also what lets the coin shop button show in the HUD.
  hud.shopPanel = &shop;
}

void BuildMessage(InterfaceBuilder& ui, GameObject& canvas) {
  auto& popup = ui.MakePanel<MessageCallBackPopupPanel>("MessageCallBackPopupPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(popup), {840, 640});
  GameObject& ribbon = ui.Ribbon(card, "MESSAGE", Color::Hex(0x4FA3F7));
  // The title is found as the ribbon's last child, so Ribbon has to add its Text last for this to
  // work.
  popup.titleText = ribbon.children().back()->GetComponent<Text>();
  Text& question = ui.Label(card, "question", "", 56, {740, 300}, {0.5f, 0.5f}, {0, 40}, InterfacePalette::kInk);
  question.wrap = true;
  popup.questionText = &question;
  // The two button groups lie at the same place; the popup gets both below and must show one at a
  // time.
  GameObject& ok = ui.Node("ok group", card, {800, 160}, {0.5f, 0}, {0, 130});
  Button& okButton = ui.WideButton(ok, "ok", "OK", Color::Hex(0x43C35E), {360, 140}, {}, [&popup] { popup.ButtonYes(); });
  GameObject& yesNo = ui.Node("yes no group", card, {800, 160}, {0.5f, 0}, {0, 130});
  Button& no = ui.WideButton(yesNo, "no", "NO", Color::Hex(0xE5484D), {320, 140}, {-190, 0}, [&popup] { popup.ButtonNo(); });
  ui.WideButton(yesNo, "yes", "YES", Color::Hex(0x43C35E), {320, 140}, {190, 0}, [&popup] { popup.ButtonYes(); });
  popup.MObject = &ok;
  popup.YNObject = &yesNo;
  // Back answers a question with no, a message with its OK.
  BackKey::PressesButton(popup, {&no, &okButton});
}

void BuildPleaseWait(InterfaceBuilder& ui, GameObject& canvas) {
  // The manager sits on an object of its own: on the overlay it would be switched off together
  // with it.
  auto& manager = ui.scene.CreateObject("UIManager", &canvas).AddComponent<Qelm::UIManager>();
  GameObject& overlay = ui.Stretch("please wait", canvas);
  ui.Box(overlay, InterfacePalette::kDim, 0.0f, true);
  ui.Label(overlay, "please wait text", "Please wait...", 72, {800, 120});
  overlay.AddComponent<BackAnswer>();  // takes the back key while it blocks the screen
  overlay.SetActive(false);
  manager.PleaseWaitPanel = &overlay;
}

// The lucky spin, the chests and the daily reward hand the items they granted to the gift panel,
// and their coins and drills to the gift popup; the gift panel releases the spin's lock.
void LinkGiftScreens(const GiftScreens& gifts, SpinRewardPanel& spin, KeyPanel& chests, DailyRewardPanel& daily,
                     ShopSkinPanel* shop, HomePanel& home) {
  // The handlers copy these two pointers. `gifts` itself may be a temporary, as in
  // BuildGameInterface, and is gone when they run, while the panels live on in the scene.
  GiftPanel* gift = &gifts.panel;
  GiftPopUp* popup = &gifts.popup;
  // One handler is shared by the spin and the chests; it is copied into each of them and carries
  // the gift pointer along.
  const auto showGrantedItem = [gift](const RewardData& item, std::function<void()> onContinue) {
    const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
    if (!catalogue) return;
    const bool isSkin = item.type == RewardType::SKIN;
    // The type decides which list the id belongs to: value 4 with type SKIN is skin 4, with
    // another type it is gun 4. Guns and skins share the SkinData record, so the rest is the same.
    const SkinData* data = isSkin ? catalogue->GetSkinData(item.value) : catalogue->GetGunData(item.value);
    if (!data) return;
    gift->UpdateSkinData(*data, isSkin);
    gift->Active(std::move(onContinue));
  };
  spin.showGrantedItem = showGrantedItem;
  for (ChestButton* chest : chests.listChestButton) chest->showItem = showGrantedItem;
  spin.offerGift = [popup](const RewardData& reward, std::function<void()> recordPaid) {
    popup->UpdateData(reward, true, std::move(recordPaid));
    popup->Active();
  };
  // A coin day's coins are credited with its claim: the popup adds the double's other half.
  daily.showCoinGift = [popup](const RewardData& coins) {
    popup->UpdateData(coins, false, nullptr, /*singlePaid=*/true);
    popup->Active();
  };
  // Here the day number is enough, since the gift panel holds ready-made figures for the daily
  // gifts.
  daily.showItemGift = [gift](int day) { gift->ActiveFromDailyGiftOrSpin(day); };
  gift->unlockSpin = [&spin] { spin.Unlock(); };
  // Reads the flag when the gift panel asks, so a later change in the daily panel is seen.
  gift->isBackShop = [&daily] { return daily.isBackShop; };
  gift->shopPanel = shop;
  gift->homePanel = &home;
}

// Every menu returns to the home screen, which opens them.
void LinkHomeScreens(HomePanel& home, PlayingPanel& hud, SelectLevelPanel& levels, ShopSkinPanel* shop,
                     DailyRewardPanel& daily, SpinRewardPanel& spin) {
  hud.homePanel = &home;
  home.selectLevelPanel = &levels;
  levels.homePanel = &home;
  // Back on the home screen asks whether to quit; where the game cannot quit, it does nothing.
  home.onBack = Application::CanQuit() ? std::function<void()>(BackKey::AskToQuit) : [] {};
  // Copies the pointer as it is now, so BuildSettings must have filled hud.settingPanel before
  // this function runs.
  home.settingPanel = hud.settingPanel;
  home.shopSkinPanel = shop;
  // The shop comes as a pointer and may be null here; the way back is set only when it is there.
  if (shop) shop->homePanel = &home;
  home.dailyRewardPanel = &daily;
  daily.homePanel = &home;
  home.spinRewardPanel = &spin;
  spin.homePanel = &home;
}

}  // namespace

GameInterface BuildGameInterface(Scene& scene, Joystick* joystick) {
  // The builder lives for this call alone, so a handler must not keep a reference to it.
  InterfaceBuilder ui{scene};
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<GameScreens>();
  // The HUD comes first because later builders take it, and so that the menus lie over it.
  PlayingPanel& hud = BuildHud(ui, canvas, joystick);
  HomePanel& home = BuildHome(ui, canvas);
  BasePanel& keyCounter = BuildKeyCounter(ui, canvas);
  // Under the end panels: a level may end while a shop is open.
  BuildCoinShop(ui, canvas, hud);
  ShopSkinPanel* shop = BuildShop(ui, canvas, ShopCells(), &hud).shop;
  hud.shopSkinPanel = shop;
  SelectLevelPanel& levels = BuildLevelSelect(ui, canvas);
  hud.selectLevelPanel = &levels;
  DailyRewardPanel& daily = BuildDailyReward(ui, canvas, shop, &hud);
  shop->dailyRewardPanel = &daily;
  WinPanel& win = BuildWin(ui, canvas);
  LosePanel& lose = BuildLose(ui, canvas);
  // Back on an end panel leaves the finished level for the home screen.
  for (BasePanel* end : std::initializer_list<BasePanel*>{&win, &lose})
    end->onBack = [end, &hud] {
      // `end` is the loop variable, so it is captured by value; each handler closes its own panel
      // and then goes home through the HUD.
      end->Deactive();
      hud.ToHomeAction();
    };
  win.keyUI = &keyCounter;
  home.keyUI = &keyCounter;
  hud.settingPanel = &BuildSettings(ui, canvas, &home);
  // BuildThank is an argument, so it runs first: the thank panel exists, and lies under the rate
  // panel, before BuildRate starts.
  BuildRate(ui, canvas, BuildThank(ui, canvas));
  BuildRequire(ui, canvas).pressStart = [&home] { home.ButtonStart(); };
  SpinRewardPanel& spin = BuildSpin(ui, canvas, win);
  KeyPanel& chests = BuildChestRoom(ui, canvas);
  // Linking waits until the spin, the chests, the daily panel and the shop exist, since it writes
  // into them or keeps their addresses.
  LinkGiftScreens(BuildGiftScreens(ui, canvas), spin, chests, daily, shop, home);
  LinkHomeScreens(home, hud, levels, shop, daily, spin);
  // Over the end panels: the counter shows the coins they pay, and the coins fly to it.
  BuildCoins(ui, canvas);
  BuildMessage(ui, canvas);
  // Last of all, so the waiting overlay covers the other panels.
  BuildPleaseWait(ui, canvas);
  return {&canvas};
}
