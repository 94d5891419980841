#pragma once
// The loading screen: loads the main scene in the background (a SceneLoad on this object) and
// shows a progress bar that fills at most a quarter per second, a percentage, a rocket icon
// riding the bar and a cycling "Loading" caption. The main scene takes over once the bar is
// full and at least minTime has passed.

#include <functional>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneLoad.h"

class Image;
class Text;
class UIRect;

class LoadingScene : public Component {
 public:
  Text* loadingText = nullptr;
  Text* percentText = nullptr;
  Image* fillImg = nullptr;
  UIRect* rocketIcon = nullptr;  // its offset is the anchored position
  float loadingImgSizeX = 641.0f;
  SceneLoad* asyncLoad = nullptr;
  float progressAnimationMultiplier = 0.25f;  // full bars per second at most
  float currentValue = 0.0f;
  float targetValue = 0.0f;
  int percent = 0;
  float timer = 0.0f;
  Vector2 temp;
  float minTime = 1.3f;
  bool isLoading = false;

  // What loading the main scene does, and what hands over to it.
  std::vector<SceneLoadStep> mainSceneSteps;
  std::function<void()> activateMainScene;

  // "05%", "42%", "100%".
  static std::string toPercent(int value);

  void Start() override;
  void Update() override;

 private:
  Sequence LoadIE();
  Sequence CaptionIE();
};
