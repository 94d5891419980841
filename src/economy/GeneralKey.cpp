/*
 * Keeps one stored counter; AddValue rereads it and writes through SetValue, so 2 plus -5 stores
 * 0.
 */
#include "economy/GeneralKey.h"

#include <algorithm>

#include "platform/Prefs.h"

void GeneralKey::FirstInit() { Prefs::SetInt(KEY, 0); }

int GeneralKey::GetValue() const { return Prefs::GetInt(KEY, 0); }

void GeneralKey::SetValue(int val) { Prefs::SetInt(KEY, std::max(val, 0)); }

void GeneralKey::AddValue(int addAmount) { SetValue(GetValue() + addAmount); }
