/*
 * Plays voice lines through one path: the public Play calls pick a pair of clip lists and a skin
 * id, and PlayFrom draws one of the lists and takes one entry from it. The constructor fills the
 * lists from the bank, and Start then claims `Instance`. The lists hold plain pointers, so the
 * clips must stay alive as long as they can be played here.
 */
#include "audio/Sound_Character.h"

#include "audio/SoundBank.h"
#include "audio/SoundManage.h"
#include "economy/SkinAndGunManage.h"
#include "platform/SoleInstance.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"

Sound_Character* Sound_Character::Instance = nullptr;

Sound_Character::Sound_Character(SoundBank& bank, AudioDevice& device) : audioSource(device.CreatePlayer()) {
  bank.SynthesizeRemaining();
  for (auto [field, name] : std::initializer_list<std::pair<Clips*, const char*>>{
           {&appearClips, "appearClips"}, {&winClips, "winClips"}, {&loseClips, "loseClips"}, {&deadClips, "deadClips"},
           {&appearClips1, "appearClips1"}, {&winClips1, "winClips1"}, {&loseClips1, "loseClips1"}, {&deadClips1, "deadClips1"}})
    *field = bank.Clips(name);
}

void Sound_Character::Start() { ClaimSoleInstance(Instance, *this); }

void Sound_Character::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the one that stays.
  if (Instance == this) Instance = nullptr;
}

void Sound_Character::PlayFrom(const Clips& set0, const Clips& set1, int skin) {
  if (!SoundManage::Instance || !SoundManage::Instance->IsSoundOn()) return;
  const Clips& set = Engine::Current().random().Between(0, 1) == 0 ? set0 : set1;
  // Also keeps the modulo below from dividing by zero.
  if (set.empty()) return;
  const int count = static_cast<int>(set.size());
  // The double modulo keeps negative ids in range: with 5 clips, skin 7 gives entry 2 and skin -1
  // gives entry 4. Null entries are skipped.
  if (const AudioClip* clip = set[static_cast<size_t>((skin % count + count) % count)]) audioSource->PlayOneShot(*clip);
}

void Sound_Character::Play_Appear() { PlayFrom(appearClips, appearClips1, PreviewSkinId()); }
void Sound_Character::Play_Appear(int id) { PlayFrom(appearClips, appearClips1, id); }
void Sound_Character::Play_Win() { PlayFrom(winClips, winClips1, CurrentSkinId()); }
void Sound_Character::Play_Lose() { PlayFrom(loseClips, loseClips1, CurrentSkinId()); }
void Sound_Character::Play_Dead() { PlayFrom(deadClips, deadClips1, CurrentSkinId()); }

int Sound_Character::CurrentSkinId() { return SkinAndGunManage::Instance ? SkinAndGunManage::Instance->currentSkinId : 0; }

// The shop's preview; before the first preview the skin in use.
int Sound_Character::PreviewSkinId() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return 0;
  return catalogue->previewSkinID >= 0 ? catalogue->previewSkinID : catalogue->currentSkinId;
}
