#include "core/PrefInfo.h"

#include <algorithm>

#include "platform/Prefs.h"

namespace {
const char* const kDrill = "DRILL";           // drill uses owned, never below 0
const char* const kDrillTut = "DRILL_TUT";    // 1 once the drill tutorial was shown
const char* const kRescueClick = "RESCUE_CLICK";  // 1 once the rescue mode was opened from home
}  // namespace

int PrefInfo::GetDrillCount() { return Prefs::GetInt(kDrill, 0); }

void PrefInfo::AddDrill(int dr) {
  const long long sum = static_cast<long long>(GetDrillCount()) + dr;
  Prefs::SetInt(kDrill, static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
}

void PrefInfo::SetDrill(int dr) {
  if (dr >= 0) Prefs::SetInt(kDrill, dr);
}

void PrefInfo::ShowDrillTut() { Prefs::SetInt(kDrillTut, 1); }
bool PrefInfo::IsDrillTutShown() { return Prefs::GetInt(kDrillTut, 0) == 1; }
void PrefInfo::RescueClick() { Prefs::SetInt(kRescueClick, 1); }
bool PrefInfo::DidRescueClick() { return Prefs::GetInt(kRescueClick, 0) == 1; }

void PrefInfo::FirstInit() {
  Prefs::SetInt(kDrillTut, 0);
  Prefs::SetInt(kRescueClick, 0);
  SetDrill(2);
}
