/*
 * Decides in Awake whether the game has run before, and keeps the launch count and the rating
 * answer in the preferences. A first run also sets up coins, sound and the other preference
 * defaults. The `open` field holds the result for this run, while the other queries read the
 * preferences on each call.
 */
#include "services/FirstOpenController.h"

#include "audio/SoundSettings.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "platform/Application.h"
#include "platform/Prefs.h"

FirstOpenController* FirstOpenController::instance = nullptr;

namespace {
const char* const kStartedBefore = "IsGameStartedForTheFirstTime";  // present once the game has run
const char* const kPlayCount = "PLAY_COUNT";                        // launches so far
const char* const kDidRate = "Did player rate game";                // 1 once the rate popup was answered
std::string VersionKey() { return "FISTVERSION" + Application::version(); }  // 1 once this version ran
}  // namespace

void FirstOpenController::Awake() {
  if (!instance) instance = this;
  open = kOpenAgain;
  // Only the key's presence counts; its stored value is 0.
  if (Prefs::HasKey(kStartedBefore)) {
    // If the count is missing, the default of 1 stands for the first run, so this launch becomes
    // 2.
    Prefs::SetInt(kPlayCount, Prefs::GetInt(kPlayCount, 1) + 1);
  } else {
    Prefs::SetInt(kStartedBefore, 0);
    open = kOpenFirst;
    Prefs::SetInt(kDidRate, 0);
    CoinManage::FirstOpenInit();
    SoundSettings::FirstInit();
    PrefInfo::FirstInit();
    Prefs::SetInt(kPlayCount, 1);
  }
  if (!Prefs::HasKey(VersionKey())) Prefs::SetInt(VersionKey(), 1);
}

void FirstOpenController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool FirstOpenController::IsFirstOpenInVersion() const { return !Prefs::HasKey(VersionKey()); }
bool FirstOpenController::DidPlayerRate() const { return Prefs::GetInt(kDidRate, 0) == 1; }
void FirstOpenController::PlayerRated() { Prefs::SetInt(kDidRate, 1); }
int FirstOpenController::PlayCount() const { return Prefs::GetInt(kPlayCount, 1); }
