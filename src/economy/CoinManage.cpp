#include "economy/CoinManage.h"

#include <cstdint>

#include "platform/Prefs.h"

namespace {
const char* const kGem = "GEM";  // coin balance
}

int CoinManage::GetGem() { return Prefs::GetInt(kGem, 0); }

void CoinManage::AddGem(int t) {
  const long long sum = static_cast<long long>(GetGem()) + t;
  // A sum past the 32-bit range is refused like a negative one, so the balance never wraps.
  if (sum >= 0 && sum <= INT32_MAX) Prefs::SetInt(kGem, static_cast<int>(sum));
}

void CoinManage::SetGem(int t) {
  if (t >= 0) Prefs::SetInt(kGem, t);
}

void CoinManage::FirstOpenInit() { SetGem(50); }
