/*
 * Creates the shop's objects in code and hands pointers to them to the components that run it
 * later: ShopSkinPanel gets the tabs, cells, scroll view, stage and popup, and a ShopItemButton
 * gets the parts of its cell. Cells are built without an item and their buttons without handlers;
 * ShopItemButton::UpdateData supplies both. BuildShop loads the player skeleton once and shares it
 * between the preview figure and the cells; if there is none, the shop is built without figures.
 * Stage, tabs and list take their heights from the constants below, so they move together.
 */
#include "ui/ShopInterface.h"

#include <string>

#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/RocketRenderer.h"
#include "ui/BackKey.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/OutOfCoinPanel.h"
#include "ui/PlayerShopController.h"
#include "ui/ShopBullet.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopItemSpine.h"
#include "ui/ShopSkinPanel.h"

namespace {

// Canvas units from the top of the screen.
constexpr float kTopBar = 190.0f;
constexpr float kStageHeight = 560.0f;
constexpr float kTabsHeight = 130.0f;
constexpr float kGap = 24.0f;
// 190 + 560 + 130 + 2 * 24 = 928: the stage follows the top bar directly, with one gap above the
// tabs and one below them.
constexpr float kListTop = kTopBar + kStageHeight + kTabsHeight + 2 * kGap;
constexpr float kListBottomMargin = 30.0f;

constexpr int kColumns = 3;
// Three columns and four gaps take 3 * 320 + 4 * 22 = 1048 units, which leaves 16 on each side of
// a canvas 1080 wide.
constexpr Vector2 kCell{320, 400};
constexpr float kCellGap = 22.0f;

// ShopBullet's flight is measured in these units too: its 10 units come to 3300 on the canvas,
// over three times the stage's width.
constexpr float kFigureScale = 330.0f;  // canvas units per world unit of the preview figure
constexpr float kCellFigureScale = 190.0f;
constexpr float kGunIconZoom = 2.0f;
// The rocket's picture in the figure's units, as the level's rocket is drawn.
constexpr float kRocketPictureScale = 0.19f;
// Where the launcher's mouth is on the skeleton's "gun" bone, world units.
constexpr Vector2 kMuzzleOnGun{0.3f, 0.035f};

const Color kBackground = Color::Hex(0x3B2F7A);
const Color kStage = Color::Hex(0x6FC3FF);
const Color kStageGround = Color::Hex(0x57B85A);
const Color kTabOn = Color::Hex(0xFFB020);
const Color kTabOff = Color::Hex(0x5A4E9E);
const Color kHighlight = Color::Hex(0xFFD23F);
const Color kUse = Color::Hex(0x4FA3F7);
const Color kBuy = Color::Hex(0x43C35E);
const Color kAds = Color::Hex(0xAB63E8);
const Color kInUse = Color::Hex(0x2B2D42);

// A wide button whose caption is given back, for texts the shop rewrites.
Text& CaptionedButton(InterfaceBuilder& ui, GameObject& parent, const std::string& name, const std::string& caption,
                      Color color, Vector2 size, Vector2 offset) {
  Button& button = ui.WideButton(parent, name, caption, color, size, offset, nullptr);
  // Relies on WideButton making the caption its first child; an icon placed ahead of it would
  // break this line.
  Text& text = *button.gameObject().children().front()->GetComponent<Text>();
  text.fontSize = 54;
  return text;
}

// Works outwards from the backdrop to the figure space, the figure, its rocket start and the
// rocket, since each needs the one before. The stage is handed over as shopCam and left inactive.
// Without a skeleton the work ends at the backdrop and the panel's playerShop is not set.
void BuildStage(InterfaceBuilder& ui, ShopSkinPanel& shop, GameObject& root,
                const std::shared_ptr<const SkeletonData>& skeleton) {
  GameObject& stage = ui.Node("shop stage", root, {1040, kStageHeight}, {0.5f, 1.0f},
                              {0, -kTopBar - kStageHeight * 0.5f});
  ui.Box(stage, kStage, 60);
  GameObject& ground = ui.Node("stage ground", stage, {1040, 150}, {0.5f, 0.0f}, {0, 75});
  ui.Box(ground, kStageGround, 60);
  GameObject& sun = ui.Node("stage sun", stage, {180, 180}, {1.0f, 1.0f}, {-130, -120});
  ui.Box(sun, Color::Hex(0xFFE98A)).shape = Image::Shape::Circle;
  shop.shopCam = &stage;
  stage.SetActive(false);
  if (!skeleton) return;

  // The figure's own space: world units of the skeleton, feet on the stage's ground.
  GameObject& space = ui.scene.CreateObject("figure space", &stage);
  // Measured from the stage's centre: -280 + 110 = -170 puts the feet 110 units above the lower
  // edge, inside the 150-unit strip of ground.
  space.transform().localPosition = {-300, -kStageHeight * 0.5f + 110};
  space.transform().localScale = {kFigureScale, kFigureScale};
  GameObject& figure = ui.scene.CreateObject("preview character", &space);
  SkeletonAnimation& animation = figure.AddComponent<SkeletonAnimation>(skeleton);
  figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  PlayerShopController& player = figure.AddComponent<PlayerShopController>();
  player.anim = &animation;
  player.animDataAsset = skeleton;

  GameObject& muzzle = ui.scene.CreateObject("rocket start", &figure);
  const std::optional<SkeletonMatrix> gunBone = animation.BoneWorld("gun");
  // Taken once from the bone's position at build time. The muzzle is a child of the figure, not of
  // the bone, so nothing here makes it follow the gun as the figure moves. Without the bone the
  // start is (0, 0.67) + (0.3, 0.035) = (0.3, 0.705).
  muzzle.transform().localPosition = (gunBone ? gunBone->origin() : Vector2{0, 0.67f}) + kMuzzleOnGun;
  GameObject& mask = ui.scene.CreateObject("gun mask", &figure);
  // Each list has a single entry, the same object as the current mask or start, so guns get no
  // start point of their own here.
  player.listSpriteMask = {&mask};
  player.listBulletStartPos = {&muzzle.transform()};
  player.normalSpriteMask = &mask;
  player.bulletStartTrans = &muzzle.transform();

  GameObject& rocket = ui.scene.CreateObject("ShopBullet", &space);
  GameObject& picture = ui.scene.CreateObject("rocket picture", &rocket);
  picture.transform().localScale = {kRocketPictureScale, kRocketPictureScale};
  RocketRenderer& rocketPicture = picture.AddComponent<RocketRenderer>();
  rocketPicture.space = RenderSpace::Interface;
  // Hidden until StartMoveBullet shows it. The picture is a child so that hiding it leaves the
  // rocket object, which runs the flight, active.
  picture.SetActive(false);
  ShopBullet& bullet = rocket.AddComponent<ShopBullet>();
  bullet.bulletImg = &rocketPicture;
  bullet.playerShop = &player;
  // Set outright, because a rocket being fired is for a moment a child of the muzzle and its
  // parent would then be the wrong space.
  bullet.flightSpace = &space.transform();
  player.shopBullet = &bullet;
  shop.playerShop = &player;
}

// One tab: its highlighted and its plain look, both pressing SelectType(type).
void BuildTab(InterfaceBuilder& ui, ShopSkinPanel& shop, GameObject& tabs, const std::string& name,
              const std::string& caption, int type, float x) {
  for (const bool highlighted : {true, false}) {
    // Both looks carry the tab's name: the one shown is the one tapped.
    Button& look = ui.WideButton(tabs, name, caption,
                                 highlighted ? kTabOn : kTabOff, {480, kTabsHeight - 10}, {x, 0},
                                 [&shop, type] { shop.SelectType(type); });
    // The skins tab starts chosen: its highlighted look is active (true == true), and so is the
    // plain look of the guns tab (false == false).
    look.gameObject().SetActive(highlighted == (type == ShopSkinPanel::kSkinsTab));
    // Must stay a reference: a copy would take the button and leave the panel's own list empty.
    auto& list = type == ShopSkinPanel::kSkinsTab
                     ? (highlighted ? shop.SkinButtonSelectedObjects : shop.SkinButtonNormalObjects)
                     : (highlighted ? shop.GunButtonSelectedObjects : shop.GunButtonNormalObjects);
    list.push_back(&look.gameObject());
  }
}

// Lays out the parts for all states of an item and leaves the choice between them to
// ShopItemButton, which is why the use, buy, video and in-use parts share one place. `index` fixes
// the position in the grid but is just a first id: UpdateData replaces it with the record's.
ShopItemButton& BuildCell(InterfaceBuilder& ui, GameObject& grid, int index,
                          const std::shared_ptr<const SkeletonData>& skeleton) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  // From the grid's upper left corner to the cell's centre, with y negative downwards. Index 4 is
  // column 1, row 1: x = 22 + 342 + 160 = 524 and y = -(22 + 422 + 200) = -644.
  const Vector2 offset{kCellGap + column * (kCell.x + kCellGap) + kCell.x * 0.5f,
                       -(kCellGap + row * (kCell.y + kCellGap) + kCell.y * 0.5f)};
  GameObject& cell = ui.Node("item " + std::to_string(index + 1), grid, kCell, {0.0f, 1.0f}, offset);
  Image& edge = ui.Box(cell, InterfacePalette::kCardEdge, 40, true);
  // As large as the cell, while the card is 22 units smaller, so the highlight shows as a rim 11
  // units wide. It has to be made before the card, or it would cover it.
  GameObject& highlight = ui.Node("highlight", cell, kCell);
  ui.Box(highlight, kHighlight, 40);
  highlight.SetActive(false);
  GameObject& card = ui.Node("card", cell, kCell - Vector2{22, 22});
  ui.Box(card, InterfacePalette::kCard, 32);

  GameObject& holder = ui.Node("picture", cell, {280, 280}, {0.5f, 1.0f}, {0, -150});
  // Stays null without a skeleton; ShopItemButton checks for that before using it.
  ShopItemSpine* spine = nullptr;
  if (skeleton) {
    GameObject& figure = ui.scene.CreateObject("skin", &holder);
    figure.transform().localPosition = {0, -120};
    figure.transform().localScale = {kCellFigureScale, kCellFigureScale};
    SkeletonAnimation& animation = figure.AddComponent<SkeletonAnimation>(skeleton);
    figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
    spine = &figure.AddComponent<ShopItemSpine>();
    spine->anim = &animation;
    spine->animDataAsset = skeleton;
    // Nine entries, because ShopItemSpine takes position 0 for ids outside 1 to 8 and the id
    // itself within: id 3 loops "WinLoop", id 5 "WinLoop2".
    spine->idles = {"Idle", "Idle", "Idle2", "WinLoop", "Idle2", "WinLoop2", "Idle", "Idle2", "WinLoop"};
  }
  // The icons' natural size is a HUD icon's: the cell shows them twice as big.
  GameObject& gun = ui.Node("gun icon", holder, {});
  gun.transform().localScale = {kGunIconZoom, kGunIconZoom};
  Image& gunIcon = gun.AddComponent<Image>();

  const Vector2 buttonSize{280, 96};
  // -200 + 70 = -130 from the cell's centre, so a button 96 high ends 22 units above the lower
  // edge.
  const Vector2 buttonAt{0, -kCell.y * 0.5f + 70};
  GameObject& inUse = ui.Node("in use", cell, buttonSize, {0.5f, 0.5f}, buttonAt);
  ui.Box(inUse, kInUse, 40);
  ui.Label(inUse, "in use caption", "IN USE", 44, {190, 90}, {1.0f, 0.5f}, {-105, 0});
  GameObject& tick = ui.Node("in use tick", inUse, {70, 70}, {0.0f, 0.5f}, {45, 0});
  ui.Picture(tick, InterfaceArt::Tick());

  const std::string number = std::to_string(index + 1);
  Text& use = CaptionedButton(ui, cell, "use " + number, "USE", kUse, buttonSize, buttonAt);
  Text& price = CaptionedButton(ui, cell, "buy " + number, "", kBuy, buttonSize, buttonAt);
  Text& adsCaption = CaptionedButton(ui, cell, "ads " + number, "", kAds, buttonSize, buttonAt);
  GameObject& ads = *adsCaption.gameObject().parent();
  GameObject& videoIcon = ui.Node("ads icon", ads, {80, 80}, {0.0f, 0.5f}, {55, 0});
  ui.Picture(videoIcon, InterfaceArt::Video());
  Text& count = ui.Label(ads, "ads count", "0/0", 54, {170, 90}, {1.0f, 0.5f}, {-95, 0});
  Text& daily = ui.Label(ads, "daily", "DAILY GIFT", 44, {260, 90});
  // The icon with the count, or the daily caption, takes this text's place. Both labels start
  // active, and ShowLockedRow picks between them.
  adsCaption.gameObject().SetActive(false);

  // The cell as a whole is a button as well, for the preview; the smaller buttons inside it have
  // their own clicks.
  Button& press = cell.AddComponent<Button>();
  ShopItemButton& item = cell.AddComponent<ShopItemButton>();
  item.id = index;
  item.buttonImage = &edge;
  item.thisButton = &press;
  item.imgGun = &gunIcon;
  item.spineAnimCharacter = spine;
  // Holds both the figure and the gun icon, so the pop animation works on either tab.
  item.spineHolder = &holder.transform();
  item.SelectedObject = &inUse;
  item.EffectObject = &highlight;
  item.UseButton = use.gameObject().parent();
  item.BuyButton = price.gameObject().parent();
  item.priceText = &price;
  item.AdsButton = &ads;
  item.adsIcon = &videoIcon;
  item.adsText = &count;
  item.adsDailyText = &daily.gameObject();
  return item;
}

void BuildList(InterfaceBuilder& ui, ShopSkinPanel& shop, GameObject& root, int cells,
               const std::shared_ptr<const SkeletonData>& skeleton) {
  // Stretched between the tabs and the bottom margin, whatever the screen's height.
  GameObject& list = ui.Stretch("shop list", root);
  UIRect& rect = *list.GetComponent<UIRect>();
  // The inset is the same at both ends, (928 + 30) / 2 = 479. Shifting the list by -(928 - 30) / 2
  // = -449 turns that into 928 free units above it and 30 below.
  rect.stretchInset = {(1080 - (kColumns * kCell.x + (kColumns + 1) * kCellGap)) * 0.5f,
                       (kListTop + kListBottomMargin) * 0.5f};
  rect.offset = {0, -(kListTop - kListBottomMargin) * 0.5f};
  ScrollView& scroll = list.AddComponent<ScrollView>();
  // Rounds up so that a partly filled last row counts: 10 cells give (10 + 2) / 3 = 4 rows and a
  // content height of 4 * 422 + 22 = 1710.
  const int rows = (cells + kColumns - 1) / kColumns;
  scroll.contentSize = {kColumns * kCell.x + (kColumns + 1) * kCellGap, rows * (kCell.y + kCellGap) + kCellGap};
  GameObject& grid = ui.scene.CreateObject("shop grid", &list);
  grid.AddComponent<UIRect>();
  for (int i = 0; i < cells; ++i) shop.listButton.push_back(&BuildCell(ui, grid, i, skeleton));
  shop.shopScrollView = &scroll;
}

// The click handlers refer to the popup itself, not to this function's local name, so they stay
// valid after the return for as long as the popup exists.
OutOfCoinPanel& BuildOutOfCoin(InterfaceBuilder& ui, GameObject& canvas) {
  OutOfCoinPanel& popup = ui.MakePanel<OutOfCoinPanel>("OutOfCoinPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(popup), {860, 760});
  ui.Ribbon(card, "NOT ENOUGH COINS", Color::Hex(0xF2A541));
  // The amount in this text and on the button is plain writing; what is paid is not set here, so a
  // change to one needs a change to the other.
  Text& offer = ui.Label(card, "offer text", "Watch a video to get 200 <sprite=0>", 58, {760, 200}, {0.5f, 0.5f},
                         {0, 120}, InterfacePalette::kInk);
  offer.wrap = true;
  Button& ads = ui.WideButton(card, "out of coin video", "GET 200", Color::Hex(0x43C35E), {560, 150}, {0, -90},
                              [&popup] { popup.ButtonAds(); });
  GameObject& video = ui.Node("video", ads.gameObject(), {90, 90}, {0, 0.5f}, {65, 0});
  ui.Picture(video, InterfaceArt::Video());
  popup.AdsCoinPos = &video.transform();
  BackKey::PressesButton(popup, {&ui.IconButton(card, "out of coin close", InterfaceArt::Close(), 120, {1, 1}, {-20, -20},
                                                 [&popup] { popup.ButtonClose(); })});
  return popup;
}

}  // namespace

ShopScreens BuildShop(InterfaceBuilder& ui, GameObject& canvas, int cells, BasePanel* hud) {
  const SkeletonData::Loaded loaded = SkeletonData::Load("player");
  const std::shared_ptr<const SkeletonData> skeleton = loaded.data;

  ShopSkinPanel& shop = ui.MakePanel<ShopSkinPanel>("ShopSkinPanel", canvas, false);
  GameObject& root = shop.gameObject();
  GameObject& content = InterfaceBuilder::Content(shop);
  ui.Box(content, kBackground, 0.0f, true);
  ui.Label(content, "title", "SHOP", 96, {500, 140}, {0.5f, 1.0f}, {0, -kTopBar * 0.5f});
  BackKey::PressesButton(shop, {&ui.IconButton(content, "shop close", InterfaceArt::Close(), 130, {1.0f, 1.0f},
                                               {-90, -kTopBar * 0.5f}, [&shop] { shop.ButtonClose(); })});

  // The strip's centre is at -190 - 560 - 24 - 65 = -839.
  GameObject& tabs = ui.Node("tabs", content, {1040, kTabsHeight}, {0.5f, 1.0f},
                             {0, -kTopBar - kStageHeight - kGap - kTabsHeight * 0.5f});
  // At 260 either side of the middle, tabs 480 wide leave 40 units between them and 20 at each end
  // of the strip.
  BuildTab(ui, shop, tabs, "skins tab", "SKINS", ShopSkinPanel::kSkinsTab, -260);
  BuildTab(ui, shop, tabs, "guns tab", "GUNS", ShopSkinPanel::kGunsTab, 260);
  BuildList(ui, shop, content, cells, skeleton);
  // The stage is not part of the content: the shop turns it on before the content shows.
  BuildStage(ui, shop, root, skeleton);
  shop.hudPanel = hud;

  // Made after the shop on the same canvas, so that it lies over it.
  OutOfCoinPanel& outOfCoin = BuildOutOfCoin(ui, canvas);
  shop.outOfCoinPanel = &outOfCoin;
  return {&shop, &outOfCoin};
}
