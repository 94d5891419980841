/*
 * Counts wins in the preference store and promises one catalogue item, or coins, for filling the
 * bar. Start either sets up a new track or loads the stored one; both paths then wait in a
 * sequence for the catalogue, which may appear later, and hook onItemGranted to learn of items
 * gained elsewhere. GetProgress reads the store at each call, OnProgressGain and
 * OnProgressGainAgain add to it, and OnProgressComplete empties it and draws the next prize. The
 * stored kind steers the draws: UpdateRandomSkin tries to switch kind, UpdateRandomSkinAndGunAgain
 * tries to stay with it.
 */
#include "economy/ProgressComponent.h"

#include <charconv>

#include "economy/SkinAndGunManage.h"
#include "economy/UIProgressComponent.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "services/FirstOpenController.h"

ProgressComponent* ProgressComponent::Instance = nullptr;

namespace {
constexpr int kDefaultStep = 5;
const std::string kOneStep = std::to_string(kDefaultStep);  // the steps' text when none is set
constexpr double kWaitForOthers = 1.0;  // seconds of frames to wait for the catalogue and the bar

// Waits frame by frame, checking at once, until `ready` or `limit` seconds of frames passed.
Sequence WaitUntil(std::function<bool()> ready, double limit) {
  for (double waited = 0.0; !ready() && waited < limit; waited += Time::deltaTime()) co_await NextFrame();
}
}  // namespace

std::vector<int> ProgressComponent::ParseSteps(const std::string& text) {
  std::vector<int> steps;
  size_t start = 0;
  // Splitting "5,10" gives 5 and 10. The test is <= so that an empty text or a trailing comma
  // still yields a piece, counted as 5: "" becomes one step, "5," becomes 5 and 5. The result is
  // therefore never empty.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    while (first < last && *first == ' ') ++first;
    const auto [rest, error] = std::from_chars(first, last, value);
    // Text straight after the digits rejects the piece, so "12x" counts as 5, while "12 x" passes
    // as 12 because only the character after the number is checked.
    if (error != std::errc() || (rest != last && *rest != ' ')) {
      Log::Warning("PROGRESS: step \"{}\" is not a whole number, counted as {}", std::string(first, last), kDefaultStep);
      value = kDefaultStep;
    }
    steps.push_back(value > 0 ? value : kDefaultStep);
    // After the last piece end is the text's size, so start passes it and the loop ends.
    start = end + 1;
  }
  return steps;
}

void ProgressComponent::Awake() {
  if (!Instance) Instance = this;
  GameLinks::Get().progress = this;
}

void ProgressComponent::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (GameLinks::Get().progress == this) GameLinks::Get().progress = nullptr;
}

void ProgressComponent::Start() {
  // A store without the track's steps has never run it: a fresh install, or a save from before
  // the track existed, whose absent prize would read as the starter skin.
  const bool firstRun = (FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst()) ||
                        !Prefs::HasKey(Key("_DATA"));
  if (firstRun) {
    FirstInit();
    return;
  }
  currentIndex = Prefs::GetInt(Key("_INDEX"), 0);
  listData = ParseSteps(Prefs::GetString(Key("_DATA"), kOneStep));
  currentProgress = Prefs::GetInt(Key("_VALUE"), 0);
  idSkinOrGun = Prefs::GetInt(Key("_IDSKINORGUN"), 0);
  StartSequence(ShowPrizeIE());
}

void ProgressComponent::FirstInit() {
  if (progressData.empty()) progressData = kOneStep;
  {
    auto transaction = Prefs::Transaction();
    Prefs::SetString(Key("_DATA"), progressData);
    Prefs::SetInt(Key("_INDEX"), 0);
    Prefs::SetInt(Key("_VALUE"), 0);
    Prefs::SetInt(Key("_VALUE_EXTRA"), 0);
    // UpdateRandomSkin prefers the kind that is not stored, so storing the gun kind makes the
    // first prize a skin while one is locked.
    Prefs::SetInt(Key("_SKINORGUN"), kGun);
    Prefs::SetInt(Key("_IDSKINORGUN"), 0);
  }
  currentIndex = 0;
  currentProgress = 0;
  listData = ParseSteps(progressData);
  StartSequence(FirstPrizeIE());
}

Sequence ProgressComponent::FirstPrizeIE() {
  co_await WaitUntil([] { return SkinAndGunManage::Instance != nullptr; }, kWaitForOthers);
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) {
    Log::Warning("PROGRESS: no catalogue, the first prize is chosen at the next launch");
    co_return;
  }
  catalogue->onItemGranted = [this] { UpdateRandomSkinAndGunAgain(); };
  // Groups the kind and the id that the draw writes into one save.
  auto transaction = Prefs::Transaction();
  UpdateRandomSkin();
}

Sequence ProgressComponent::ShowPrizeIE() {
  // The two waits have separate limits, so the prize can take about two seconds to show; after
  // that the sequence goes on with whatever exists.
  co_await WaitUntil([] { return SkinAndGunManage::Instance != nullptr; }, kWaitForOthers);
  co_await WaitUntil([] { return UIProgressComponent::Instance != nullptr; }, kWaitForOthers);
  if (SkinAndGunManage* catalogue = SkinAndGunManage::Instance)
    catalogue->onItemGranted = [this] { UpdateRandomSkinAndGunAgain(); };
  ShowStoredPrize();
  if (UIProgressComponent* bar = UIProgressComponent::Instance) bar->SetProgressFill(GetProgress());
}

void ProgressComponent::ShowStoredPrize() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  const int kind = StoredKind();
  // Coins have no catalogue record, and without a catalogue none can be looked up, so both cases
  // show the gift box.
  if (kind == kCoins || !catalogue) {
    ShowIcon(iconGiftBox);
    return;
  }
  const bool gun = kind == kGun;
  const SkinData* record = gun ? catalogue->GetGunData(idSkinOrGun) : catalogue->GetSkinData(idSkinOrGun);
  if (!record) {
    Log::Error("Skin data random null");
    return;
  }
  currentSkinData = record;
  ShowIcon(PictureOf(*record, gun));
}

int ProgressComponent::StoredKind() const { return Prefs::GetInt(Key("_SKINORGUN"), kSkin); }

float ProgressComponent::GetProgress() const {
  if (listData.empty()) return 0.0f;
  // Keeps a stored index outside the parsed steps in range: index 4 of two steps reads the last
  // one.
  const int index = std::clamp(currentIndex, 0, static_cast<int>(listData.size()) - 1);
  const int require = listData[index];
  if (require < 1) return 0.0f;
  // With 2 wins of 5 and an extra of 4 this is 0.4 + 0.04 = 0.44. The extra is in hundredths of
  // the whole bar, whatever the step's length, and the sum is not capped here.
  return static_cast<float>(GetProgressValue()) / static_cast<float>(require) +
         static_cast<float>(GetProgressValueExtra()) / 100.0f;
}

int ProgressComponent::GetProgressValue() const { return Prefs::GetInt(Key("_VALUE"), 0); }
int ProgressComponent::GetProgressValueExtra() const { return Prefs::GetInt(Key("_VALUE_EXTRA"), 0); }

void ProgressComponent::OnProgressGain() {
  const int value = GetProgressValue();
  Prefs::SetInt(Key("_VALUE"), value < 0 ? 1 : value + 1);
}

void ProgressComponent::OnProgressGainAgain() {
  const int extra = GetProgressValueExtra();
  Prefs::SetInt(Key("_VALUE_EXTRA"), extra < 0 ? 2 : extra + 2);
}

bool ProgressComponent::IsGetSkin() const { return StoredKind() == kSkin; }
bool ProgressComponent::IsGetGun() const { return StoredKind() == kGun; }

void ProgressComponent::OnProgressComplete() {
  // The last step repeats: with "5,10" the index goes from 0 to 1 and then stays at 1.
  if (currentIndex < static_cast<int>(listData.size()) - 1) ++currentIndex;
  // The emptied step and the next prize are saved together.
  auto transaction = Prefs::Transaction();
  Prefs::SetInt(Key("_INDEX"), currentIndex);
  Prefs::SetInt(Key("_VALUE"), 0);
  Prefs::SetInt(Key("_VALUE_EXTRA"), 0);
  if (UIProgressComponent* bar = UIProgressComponent::Instance) bar->SetProgressFill(0.0f);
  UpdateRandomSkin();
}

void ProgressComponent::UpdateRandomSkin() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return;
  const std::vector<int> skins = catalogue->GetListIdSkinLock();
  const std::vector<int> guns = catalogue->GetListIdGunLock();
  // Guns are tried first only after a skin; after a gun or after coins the skins are tried first.
  const bool skinNow = StoredKind() == kSkin;
  const std::vector<int>& preferred = skinNow ? guns : skins;
  const std::vector<int>& other = skinNow ? skins : guns;
  const int preferredKind = skinNow ? kGun : kSkin;
  if (!preferred.empty())
    RandomItem(preferredKind, preferred);
  else if (!other.empty())
    RandomItem(preferredKind == kGun ? kSkin : kGun, other);
  else
    GiftCoin();
}

void ProgressComponent::UpdateRandomSkinAndGunAgain() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return;
  const std::vector<int> skins = catalogue->GetListIdSkinLock();
  const std::vector<int> guns = catalogue->GetListIdGunLock();
  const bool skinNow = StoredKind() == kSkin;
  const std::vector<int>& same = skinNow ? skins : guns;
  const std::vector<int>& other = skinNow ? guns : skins;
  auto transaction = Prefs::Transaction();
  isAgain = true;
  if (!same.empty()) {
    RandomItem(skinNow ? kSkin : kGun, same);
  } else if (!other.empty()) {
    // The stored id belongs to the kind that has run out, so RandomItem must draw anew instead of
    // checking that id against the other list.
    isAgain = false;
    RandomItem(skinNow ? kGun : kSkin, other);
  } else {
    isAgain = false;
    GiftCoin();
  }
}

void ProgressComponent::RandomItem(int kind, const std::vector<int>& ids) {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  const bool gun = kind == kGun;
  if (isAgain) {
    // Reset at once, because the flag covers a single draw; the next OnProgressComplete must
    // replace the prize.
    isAgain = false;
    const int promised = Prefs::GetInt(Key("_IDSKINORGUN"), 0);
    const bool owned = gun ? catalogue->IsGunOpenned(promised) : catalogue->IsSkinOpenned(promised);
    if (!owned) return;
  }
  // Written before ShowIcon, which reads the kind back from the store to tell the bar whether a
  // gun is shown.
  Prefs::SetInt(Key("_SKINORGUN"), kind);
  idSkinOrGun = ids[Engine::Current().random().Between(0, static_cast<int>(ids.size()) - 1)];
  const SkinData* record = gun ? catalogue->GetGunData(idSkinOrGun) : catalogue->GetSkinData(idSkinOrGun);
  if (!record) {
    Log::Error("Skin data random null");
    return;
  }
  Log::Info("PROGRESS: Random done - {} {}", gun ? "Gun" : "Skin", idSkinOrGun);
  ShowIcon(PictureOf(*record, gun));
  Prefs::SetInt(Key("_IDSKINORGUN"), idSkinOrGun);
  currentSkinData = record;
}

void ProgressComponent::GiftCoin() {
  Prefs::SetInt(Key("_SKINORGUN"), kCoins);
  ShowIcon(iconGiftBox);
}

const Sprite* ProgressComponent::PictureOf(const SkinData& record, bool isGun) const {
  return prizePicture ? prizePicture(record, isGun) : nullptr;
}

void ProgressComponent::ShowIcon(const Sprite* sprite) const {
  UIProgressComponent* bar = UIProgressComponent::Instance;
  // Without a picture the bar keeps the icon it had.
  if (bar && sprite) bar->SetIconSprite(*sprite, StoredKind() == kGun);
}
