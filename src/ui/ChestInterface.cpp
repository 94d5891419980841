#include "ui/ChestInterface.h"

#include <string>

#include "economy/KeyUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelClips.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "player/CameraFraming.h"
#include "ui/BackKey.h"
#include "ui/ChestArt.h"
#include "ui/ChestButton.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/KeyPanel.h"
#include "ui/WinPanel.h"

namespace {

constexpr int kChests = 9;  // three turns of three keys
constexpr int kColumns = 3;
constexpr Vector2 kCell{300, 260};
constexpr float kCellGap = 20.0f;
constexpr float kKeySize = 110.0f;

const Color kCellFace = Color::Hex(0x6A43A0);
const Color kOffer = Color::Hex(0x43C35E);
const Color kDecline = Color::Hex(0x8C8FA8);
const Color kGold = Color::Hex(0xFFC93C);

// The lid bounces open and the open chest shows; ChestButton hides it when the prize appears.
void AddChestClips(StateAnimator& animator, Image& chest) {
  Transform* pose = &chest.transform();
  StateAnimator::Clip idle = PulseClip(*pose, 0.04f, 1.4);
  idle.atStart = [&chest] { chest.sprite = &ChestArt::ChestClosed(); };
  animator.AddClip("idleLock", std::move(idle));
  animator.AddClip("open", {ChestButton::kRevealSeconds,
                            [pose](float t) {
                              const float swell = t < 0.3f ? 1.0f + t : 1.3f - (t - 0.3f) * 0.4f;
                              pose->localScale = {swell, swell};
                            },
                            [&chest] { chest.sprite = &ChestArt::ChestOpen(); }, nullptr, false});
}

ChestButton& BuildChest(InterfaceBuilder& ui, GameObject& grid, int index) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  const Vector2 offset{(column - 1) * (kCell.x + kCellGap), -(row * (kCell.y + kCellGap) + kCell.y * 0.5f)};
  GameObject& cell = ui.Node("chest " + std::to_string(index + 1), grid, kCell, {0.5f, 1.0f}, offset);
  ui.Box(cell, kCellFace, 40, true);
  cell.AddComponent<Button>();

  GameObject& lid = ui.Node("chest picture", cell, {230, 195});
  Image& picture = ui.Picture(lid, ChestArt::ChestClosed());
  StateAnimator& animator = lid.AddComponent<StateAnimator>();
  AddChestClips(animator, picture);

  GameObject& prize = ui.Node("prize icon", cell, {150, 150}, {0.5f, 0.5f}, {0, 30});
  Image& icon = ui.Picture(prize, InterfaceArt::Coin());
  Text& description = ui.Label(cell, "prize text", "", 54, {280, 70}, {0.5f, 0.0f}, {0, 45});

  ChestButton& chest = cell.AddComponent<ChestButton>();
  chest.chestAnim = &animator;
  chest.rewardIcon = &icon;
  chest.rewardDescription = &description;
  chest.Init();
  return chest;
}

void BuildKeyRow(InterfaceBuilder& ui, KeyPanel& room, GameObject& card, float y) {
  GameObject& row = ui.Node("keys", card, {3 * kKeySize + 80, kKeySize + 30}, {0.5f, 1.0f}, {0, y});
  ui.Box(row, Color::Hex(0x2B2D42, 0.6f), (kKeySize + 30) * 0.5f);
  for (int i = 0; i < KeyPanel::kKeysPerTurn; ++i) {
    GameObject& key = ui.Node("key " + std::to_string(i + 1), row, {kKeySize, kKeySize}, {0.5f, 0.5f},
                              {(i - 1) * (kKeySize + 20), 0});
    room.listKeyImg.push_back(&ui.Picture(key, ChestArt::Key()));
  }
  room.keyAvailableSprite = &ChestArt::Key();
  room.keyNotAvailableSprite = &ChestArt::KeySpent();
  room.KeyObj = &row;
}

void BuildOffer(InterfaceBuilder& ui, KeyPanel& room, GameObject& card, float y) {
  GameObject& offer = ui.Node("key offer", card, {900, 360}, {0.5f, 0.0f}, {0, y});
  Button& ads = ui.WideButton(offer, "key offer video", "GET 3", kOffer, {560, 150}, {0, 90}, [&room] { room.ButotnAds(); });
  GameObject& video = ui.Node("key offer video icon", ads.gameObject(), {100, 100}, {0, 0.5f}, {70, 0});
  GameObject& key = ui.Node("key offer key icon", ads.gameObject(), {100, 100}, {1, 0.5f}, {-70, 0});
  room.AdsButton = &ads;
  room.AdsButtonImg = ads.gameObject().GetComponent<Image>();
  room.AdsButtonTxt = ads.gameObject().children().front()->GetComponent<Text>();
  room.AdsIconImg = &ui.Picture(video, InterfaceArt::Video());
  room.IconAdsAvailableSprite = &InterfaceArt::Video();
  room.IconAdsNotAvailableSprite = &InterfaceArt::VideoUsed();
  room.KeyIconImg = &ui.Picture(key, ChestArt::Key());
  room.IconKeyAvailableSprite = &ChestArt::Key();
  room.IconKeyNotAvailableSprite = &ChestArt::KeySpent();
  Button& decline = ui.WideButton(offer, "key offer decline", "NO, THANKS", kDecline, {420, 110}, {0, -80},
                                  [&room] { room.ButtonContinue(); });
  room.OpenAllObj = &offer;
  room.NextButton = &decline.gameObject();
}

}  // namespace

KeyPanel& BuildChestRoom(InterfaceBuilder& ui, GameObject& canvas) {
  KeyPanel& room = ui.MakePanel<KeyPanel>("KeyPanel", canvas, true);
  const float gridHeight = 3 * kCell.y + 2 * kCellGap;
  const float cardHeight = gridHeight + 680;
  // A little low: the coin counter stays clear above the ribbon.
  GameObject& card = ui.Card(InterfaceBuilder::Content(room), {1020, cardHeight}, {0, -60});
  ui.Ribbon(card, "CHEST ROOM", kGold);
  ui.Label(card, "hint", "Open 3 chests with your keys!", 50, {900, 70}, {0.5f, 1.0f}, {0, -110});
  BuildKeyRow(ui, room, card, -220);

  GameObject& grid = ui.Node("chests", card, {3 * kCell.x + 2 * kCellGap, gridHeight}, {0.5f, 1.0f},
                             {0, -300 - gridHeight * 0.5f});
  for (int i = 0; i < kChests; ++i) room.listChestButton.push_back(&BuildChest(ui, grid, i));

  // The bottom strip holds either the video offer or the way out.
  constexpr float kBottomStrip = 175.0f;
  BuildOffer(ui, room, card, kBottomStrip);
  Button& leave = ui.WideButton(card, "continue", "CONTINUE", kOffer, {520, 150}, {0, -cardHeight * 0.5f + kBottomStrip},
                                [&room] { room.ButtonContinue(); });
  room.ContinueButton = &leave.gameObject();
  room.ContinueButton->SetActive(false);
  room.OpenAllObj->SetActive(false);
  room.NextButton->SetActive(false);
  // Leaving before the chests are opened is refused, as it is without the key.
  BackKey::PressesButton(room, {room.NextButton->GetComponent<Button>(), &leave});
  return room;
}

BasePanel& BuildKeyCounter(InterfaceBuilder& ui, GameObject& canvas) {
  KeyUI& counter = ui.MakePanel<KeyUI>("KeyUI", canvas, false);
  GameObject& plate = ui.Node("key plate", InterfaceBuilder::Content(counter), {3 * 90 + 70, 110}, {0.5f, 1.0f},
                              {0, -CameraFraming::kHudTopStrip - 70});
  ui.Box(plate, Color::Hex(0x2B2D42, 0.8f), 55);
  for (int i = 0; i < KeyPanel::kKeysPerTurn; ++i) {
    GameObject& slot = ui.Node("key slot " + std::to_string(i + 1), plate, {90, 90}, {0.5f, 0.5f}, {(i - 1) * 100.0f, 0});
    counter.listKeyImg.push_back(&ui.Picture(slot, ChestArt::KeySpent()));
  }
  counter.keyOnSprite = &ChestArt::Key();
  counter.keyOffSprite = &ChestArt::KeySpent();
  return counter;
}

void BuildWinKeyRow(InterfaceBuilder& ui, WinPanel& win, GameObject& card, Vector2 offset) {
  constexpr float kRowKey = 80.0f;
  GameObject& row = ui.Node("key row", card, {3 * kRowKey + 60, kRowKey + 20}, {0.5f, 0.5f}, offset);
  ui.Box(row, Color::Hex(0x2B2D42, 0.15f), (kRowKey + 20) * 0.5f);
  for (int i = 0; i < KeyPanel::kKeysPerTurn; ++i) {
    GameObject& key = ui.Node("row key " + std::to_string(i + 1), row, {kRowKey, kRowKey}, {0.5f, 0.5f},
                              {(i - 1) * (kRowKey + 10), 0});
    win.listKeyRowImg.push_back(&ui.Picture(key, ChestArt::KeySpent()));
  }
  win.keyRowOnSprite = &ChestArt::Key();
  win.keyRowOffSprite = &ChestArt::KeySpent();
}
