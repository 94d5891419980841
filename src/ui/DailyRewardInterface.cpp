/*
 * Assembles the daily reward screen and hands the panel pointers to the parts it drives later.
 * BuildDailyReward makes the panel and card, then the two selection marks, the day cells and the
 * claim area, all wired to the same DailyRewardPanel. Cells are added in index order, because the
 * panel takes a cell's place in `listButton` as its day. Marks and cells share a parent and an
 * anchor, so the panel can move a mark onto a cell by copying its offset.
 */
#include "ui/DailyRewardInterface.h"

#include <string>

#include "economy/DailyRewardController.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/DailyRewardButton.h"
#include "ui/DailyRewardPanel.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ShopItemSpine.h"

namespace {
constexpr Vector2 kCard{960, 1480};
constexpr Vector2 kCell{280, 330};
// Spans the three small columns exactly: 2 * 310 + 280 = 900.
constexpr Vector2 kWideCell{900, 330};
constexpr float kColumnStep = 310.0f;
constexpr float kFirstRow = -255.0f;  // cell centres from the card's top
// The third row ends 255 + 2 * 350 + 165 = 1120 below the top, which leaves 360 of the card's 1480
// units for the claim area.
constexpr float kRowStep = 350.0f;
constexpr float kFigureScale = 200.0f;  // canvas units per world unit of the day-7 figure

const Color kCellColor = Color::Hex(0xFFE3B3);
const Color kCellEdge = Color::Hex(0xF2A541);
const Color kClaimed = Color::Hex(0x2B2D42, 0.55f);
const Color kMark = Color::Hex(0x43C35E);
const Color kClaim = Color::Hex(0x43C35E);

// Small days fill two rows of three: index 4 gives column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so {0,
// -605}. The wide day needs its own case, since the formula would put index 6 in the left column.
Vector2 CellOffset(int index) {
  if (index == DailyRewardController::kDay7Index) return {0, kFirstRow - 2 * kRowStep};
  return {(index % 3 - 1) * kColumnStep, kFirstRow - (index / 3) * kRowStep};
}

// A mark reaches 18 units past its cell on each side. It starts hidden until UpdateButton places
// it on the claimable day.
GameObject& Mark(InterfaceBuilder& ui, GameObject& grid, const std::string& name, Vector2 size) {
  GameObject& mark = ui.Node(name, grid, size + Vector2{36, 36}, {0.5f, 1.0f});
  ui.Box(mark, kMark, 56);
  mark.SetActive(false);
  return mark;
}

// The prize: a coin and its amount, the gift box of day 3, or day 7's character and coins.
void BuildPrize(InterfaceBuilder& ui, GameObject& cell, int index, DailyRewardPanel& panel) {
  const int coins = index == DailyRewardController::kDay7Index ? DailyRewardController::kDay7Coins
                                                                : DailyRewardController::DayCoins(index);
  if (index == DailyRewardController::kDay3Index) {
    GameObject& gift = ui.Node("gift", cell, {170, 170}, {0.5f, 0.5f}, {0, -10});
    ui.Picture(gift, InterfaceArt::Gift());
    ui.Label(cell, "prize", "NEW SKIN", 44, {260, 60}, {0.5f, 0}, {0, 45}, InterfacePalette::kInk);
    return;
  }
  const bool wide = index == DailyRewardController::kDay7Index;
  GameObject& coin = ui.Node("coin", cell, {wide ? 150.0f : 130.0f, wide ? 150.0f : 130.0f}, {0.5f, 0.5f},
                             wide ? Vector2{250, 0} : Vector2{0, -5});
  ui.Picture(coin, InterfaceArt::Coin());
  ui.Label(cell, "prize", std::to_string(coins), 56, {260, 66}, {0.5f, 0}, {wide ? 250.0f : 0.0f, 45},
           InterfacePalette::kInk);
  // Coin days end here; the rest fills the wide cell.
  if (!wide) return;
  ui.Label(cell, "prize items", "SKIN + GUN", 54, {330, 70}, {0.5f, 0.5f}, {-70, -10}, InterfacePalette::kInk);
  const SkeletonData::Loaded loaded = SkeletonData::Load("player");
  // Without the skeleton the cell keeps its coins and text, and `animationDay7` stays null, which
  // the panel allows for when it opens.
  if (!loaded.data) return;
  GameObject& figure = ui.scene.CreateObject("day 7 character", &cell);
  // The figure's origin sits 25 units above the cell's lower edge: -165 + 25 = -140 from the
  // centre.
  figure.transform().localPosition = {-330, -kWideCell.y * 0.5f + 25};
  figure.transform().localScale = {kFigureScale, kFigureScale};
  SkeletonAnimation& animation = figure.AddComponent<SkeletonAnimation>(loaded.data);
  figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  ShopItemSpine& spine = figure.AddComponent<ShopItemSpine>();
  spine.anim = &animation;
  spine.animDataAsset = loaded.data;
  spine.idles = {"WinLoop"};
  panel.animationDay7 = &spine;
}

DailyRewardButton& BuildDay(InterfaceBuilder& ui, GameObject& grid, int index, DailyRewardPanel& panel) {
  const bool wide = index == DailyRewardController::kDay7Index;
  const Vector2 size = wide ? kWideCell : kCell;
  GameObject& cell = ui.Node("day " + std::to_string(index + 1), grid, size, {0.5f, 1.0f}, CellOffset(index));
  ui.Box(cell, kCellEdge, 44, true);
  // The inner box is 16 units smaller, so 8 units of the edge colour show on each side.
  GameObject& inner = ui.Node("day inside", cell, size - Vector2{16, 16});
  ui.Box(inner, kCellColor, 38);
  // The header keeps the same 8-unit edge at the top: its centre is 43 down and half its height is
  // 35.
  GameObject& header = ui.Node("day header", cell, {size.x - 16, 70}, {0.5f, 1}, {0, -43});
  ui.Box(header, Color::Hex(0xF29E02), 30);
  ui.Label(header, "day title", "DAY " + std::to_string(index + 1), 50, {size.x - 40, 66});
  BuildPrize(ui, cell, index, panel);

  // Cover and tick are not hidden here; the panel's UpdateButton sets both from the claimed state
  // on each opening.
  GameObject& cover = ui.Node("claimed cover", cell, size);
  ui.Box(cover, kClaimed, 44);
  GameObject& check = ui.Node("claimed tick", cell, {150, 150});
  ui.Picture(check, InterfaceArt::Tick());
  // No click handler is set here: DailyRewardPanel::Start binds it together with the day's id.
  cell.AddComponent<Button>();
  DailyRewardButton& day = cell.AddComponent<DailyRewardButton>();
  day.Cover = &cover;
  day.Check = &check;
  return day;
}

// The claim button and the video offer share one spot, 125 units above the card's lower edge, and
// UpdateButtonClaim shows exactly one of them at a time. The handlers capture the panel by
// reference, so it must outlive both buttons.
void BuildClaimArea(InterfaceBuilder& ui, GameObject& card, DailyRewardPanel& panel) {
  Button& claim = ui.WideButton(card, "claim", "CLAIM", kClaim, {520, 150}, {0, -kCard.y * 0.5f + 125},
                                [&panel] { panel.ButtonClaim(); });
  panel.ClaimButton = &claim;
  // The two claim sprites are not set here; while they are null, SetLook leaves this image alone
  // and only recolours the caption.
  panel.ClaimButtonImage = claim.gameObject().GetComponent<Image>();
  // Takes the caption to be the button's last child, so WideButton must add its text after
  // anything else.
  panel.claimButtonText = claim.gameObject().children().back()->GetComponent<Text>();
  panel.normalTextColorClaimButton = InterfacePalette::kWhite;
  panel.disabledTextColorClaimButton = Color::Hex(0xD0D0D0);

  GameObject& timePart = ui.Node("time part", card, {860, 80}, {0.5f, 0}, {0, 275});
  ui.Label(timePart, "time caption", "NEXT REWARD IN", 46, {460, 70}, {0, 0.5f}, {230, 0}, InterfacePalette::kInk);
  panel.timeText = &ui.Label(timePart, "time", "00:00:00", 60, {300, 80}, {1, 0.5f}, {-170, 0}, Color::Hex(0xE5484D));
  panel.TimePart = &timePart;

  GameObject& ads = ui.Node("daily ads", card, InterfaceArt::OfferButton().size, {0.5f, 0}, {0, 125});
  panel.AdsButtonImage = &ui.Picture(ads, InterfaceArt::OfferButton());
  panel.AdsButtonImage->raycastTarget = true;
  panel.AdsAvailableSprite = &InterfaceArt::OfferButton();
  GameObject& video = ui.Node("daily ads icon", ads, {110, 110}, {0, 0.5f}, {80, 0});
  panel.AdsIconImage = &ui.Picture(video, InterfaceArt::Video());
  panel.AdsIconNormal = &InterfaceArt::Video();
  panel.AdsIconDisabled = &InterfaceArt::VideoUsed();
  panel.adsButtonText = &ui.Label(ads, "daily ads text", "NEXT DAY", 56, {300, 120}, {0.5f, 0.5f}, {40, 0});
  panel.normalTextColorAdsButton = InterfacePalette::kWhite;
  panel.AdsButton = &ads.AddComponent<Button>();
  panel.AdsButton->onClick = [&panel] { panel.ButtonAds(); };

  GameObject& hand = ui.Node("daily hand", card, {120, 150}, {0.5f, 0}, {230, 85});
  ui.Picture(hand, InterfaceArt::Hand());
  panel.handTut = &hand;
}
}  // namespace

DailyRewardPanel& BuildDailyReward(InterfaceBuilder& ui, GameObject& canvas, BasePanel* shop, BasePanel* hud) {
  DailyRewardPanel& panel = ui.MakePanel<DailyRewardPanel>("DailyRewardPanel", canvas, true);
  GameObject& card = ui.Card(InterfaceBuilder::Content(panel), kCard, {0, -50});
  ui.Ribbon(card, "DAILY REWARD", Color::Hex(0xAB63E8));
  BackKey::PressesButton(panel, {&ui.IconButton(card, "daily close", InterfaceArt::Close(), 120, {1, 1}, {-10, 10},
                                                 [&panel] { panel.ButtonClose(); })});

  // The grid has the card's full size, so cell offsets from its top are also offsets from the
  // card's top.
  GameObject& grid = ui.Node("days", card, kCard);
  panel.NormalSelectingImage = &Mark(ui, grid, "day mark", kCell);
  panel.FinalSelectingImage = &Mark(ui, grid, "day 7 mark", kWideCell);
  // The wide day must come last: UpdateButton gives the final entry the large mark.
  for (int i = 0; i < DailyRewardController::kDays; ++i) panel.listButton.push_back(&BuildDay(ui, grid, i, panel));
  BuildClaimArea(ui, card, panel);
  // `homePanel` and the gift hooks are left for the caller; without them closing leads to the shop
  // or the level, and coins fly from the day cell.
  panel.shopPanel = shop;
  panel.hudPanel = hud;
  return panel;
}
