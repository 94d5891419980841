#pragma once
// The player character's voice: appear, win, lose and dead lines chosen by skin, from one of two
// voice sets drawn at random each time, on its own player. Silent while the sound switch is off.
// Reached through `Instance`; a second one destroys its own object when it starts.

#include <memory>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

class AudioClip;
class AudioDevice;
class SoundBank;

class Sound_Character : public Component {
 public:
  static Sound_Character* Instance;

  using Clips = std::vector<const AudioClip*>;

  // Clips from `bank` (synthesized now if need be), the player from `device`.
  Sound_Character(SoundBank& bank, AudioDevice& device);

  std::unique_ptr<AudioPlayer> audioSource;
  // Indexed by skin id; an id past the end wraps around.
  Clips appearClips, winClips, loseClips, deadClips;
  Clips appearClips1, winClips1, loseClips1, deadClips1;

  // The skin previewed in the shop.
  void Play_Appear();
  void Play_Appear(int id);
  // The skin in use.
  void Play_Win();
  void Play_Lose();
  void Play_Dead();

  void Start() override;
  void OnDestroy() override;

 private:
  // Set 0 or set 1 at random, entry `skin`.
  void PlayFrom(const Clips& set0, const Clips& set1, int skin);
  // From the skin and gun catalogue; skin 0 without one.
  static int CurrentSkinId();
  static int PreviewSkinId();
};
