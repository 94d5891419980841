/*
 * Writes 1 to the three switches, replacing whatever was stored.
 */
#include "audio/SoundSettings.h"

#include "platform/Prefs.h"

void SoundSettings::FirstInit() {
  Prefs::SetInt("Sound", 1);
  Prefs::SetInt("Music", 1);
  Prefs::SetInt("Vibrate", 1);
}
