#pragma once
// The progress track's bar on the win panel: the prize picture filling up, and its percentage.
// Reached through `Instance`; a second one destroys its own object.

#include <string>

#include "platform/scene/Component.h"

class Image;
class Text;
struct Sprite;

class UIProgressComponent : public Component {
 public:
  static UIProgressComponent* Instance;

  Image* progressFillImg = nullptr;  // drawn partly filled: the bar
  Image* iconSkinImg = nullptr;      // the prize icon
  Text* progressText = nullptr;      // the percentage
  float fillChangeTime = 0.6f;       // seconds of the animated fill

  // Sets the bar at once to `fill` clamped to 0 … 1, with its truncated percentage.
  void SetProgressFill(float fill);
  // Moves the bar from where it is to `fill` over fillChangeTime, ending on the even label.
  void UpdateProgress(float fill);
  // The prize picture, on the icon and as the bar itself; a gun's fills sideways, others upwards.
  void SetIconSprite(const Sprite& sprite, bool isGun);

  // "25%" for 0.25: the whole percentage, truncated.
  static std::string TruncatedLabel(float fill);
  // The label the animation ends on: tenths of a per mille, truncated, an odd one raised by one.
  static std::string FinalLabel(float fill);

  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence FillIE(float fill);
  void ShowFill(float fill, const std::string& label);

  SequenceId filling_{};
};
