#pragma once
// One voice of the audio device, owned by whoever plays on it. It holds one clip that it plays
// (looped or once) and can overlap any number of one-shots of other clips on free channels;
// its volume applies to both. A player must not outlive the device that made it.

class AudioClip;

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Plays `clip` once, overlapping whatever else plays.
  virtual void PlayOneShot(const AudioClip& clip) = 0;

  // The player's own clip; changing it does not stop what plays.
  virtual void SetClip(const AudioClip* clip) = 0;
  virtual const AudioClip* clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool loop() const = 0;
  // Plays the own clip from its start (nothing without a clip).
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  // Continues a paused clip where it stood.
  virtual void UnPause() = 0;
  // The own clip sounds now (not paused, not finished).
  virtual bool isPlaying() const = 0;

  // 0 to 1.
  virtual void SetVolume(float volume) = 0;
  virtual float volume() const = 0;
};

// Remembers everything a player is told and makes no sound: the player of the null device, and
// the base of recording players in tests. A clip put to play counts as playing until stopped.
class SilentAudioPlayer : public AudioPlayer {
 public:
  void PlayOneShot(const AudioClip& /*clip*/) override {}
  void SetClip(const AudioClip* clip) override { clip_ = clip; }
  const AudioClip* clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  void Play() override;
  void Stop() override;
  void Pause() override;
  void UnPause() override;
  bool isPlaying() const override { return playing_ && !paused_; }
  void SetVolume(float volume) override;
  float volume() const override { return volume_; }

 private:
  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float volume_ = 1.0f;
};
