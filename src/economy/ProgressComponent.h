#pragma once
// The progress track: first-time normal wins fill it towards a prize (a locked coin-priced skin
// or gun, alternating, or a gift box of coins when none is left). Each step needs a number of
// wins ("5,10": 5 for the first prize, then 10 for every later one). Reached through
// `Instance`; the first registers, later copies are left alone.

#include <functional>
#include <string>
#include <vector>

#include "core/GameLinks.h"
#include "economy/SkinData.h"
#include "platform/scene/Component.h"

struct Sprite;

class ProgressComponent : public Component, public ProgressLink {
 public:
  static ProgressComponent* Instance;

  // Prize kinds stored under ProgressName + "_SKINORGUN".
  static constexpr int kSkin = 0, kGun = 1, kCoins = 2;

  std::string ProgressName = "PROGRESS";  // prefix of every key of the track
  std::string progressData = "5,10";      // the steps, wins per step; stored at first launch
  std::vector<int> listData;              // parsed steps
  const Sprite* iconGiftBox = nullptr;    // prize icon for coins
  // The picture of a catalogue item as the prize icon (its iconProgressEndgame); unset: none.
  std::function<const Sprite*(const SkinData& record, bool isGun)> prizePicture;
  int currentIndex = 0;     // current step
  int currentProgress = 0;  // wins stored for the current step when loaded
  const SkinData* currentSkinData = nullptr;
  int idSkinOrGun = 0;
  bool isAgain = false;  // the next draw only replaces a prize that is owned by now

  float GetProgress() const override;
  int GetProgressValue() const;
  int GetProgressValueExtra() const;
  void OnProgressGain() override;
  void OnProgressGainAgain() override;
  bool IsGetSkin() const;
  bool IsGetGun() const;
  // The gift panel showed the prize: next step, empty bar, next prize.
  void OnProgressComplete();
  // After a grant: a new prize only if the promised one is owned now.
  void UpdateRandomSkinAndGunAgain();

  // Steps from their text: whole numbers split at ","; 0 or less, or not a number, counts as 5.
  static std::vector<int> ParseSteps(const std::string& text);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string Key(const char* suffix) const { return ProgressName + suffix; }
  int StoredKind() const;
  void UpdateRandomSkin();
  void RandomItem(int kind, const std::vector<int>& ids);
  void GiftCoin();
  void ShowIcon(const Sprite* sprite) const;
  const Sprite* PictureOf(const SkinData& record, bool isGun) const;
  void ShowStoredPrize();
  void FirstInit();
  Sequence FirstPrizeIE();
  Sequence ShowPrizeIE();
};
