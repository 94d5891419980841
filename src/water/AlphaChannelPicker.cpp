#include "water/AlphaChannelPicker.h"

#include <algorithm>
#include <cmath>

#include "core/LevelObjectKinds.h"
#include "platform/scene/GameObject.h"
#include "water/Hydrel_Spawner.h"

namespace {
constexpr float kStep = 0.01f;  // alpha per frame
}  // namespace

void AlphaChannelPicker::Update() {
  if (!WSpawner) return;
  // On whole steps within the ends, so that rounding never leaves it a hair short of an end
  // (it would step past it and back) and it turns right there.
  const float next = WSpawner->fillColor.a + static_cast<float>(wise) * kStep;
  const float alpha = std::clamp(std::round(next / kStep) * kStep, 0.0f, 1.0f);
  if (alpha >= 1.0f || alpha <= 0.0f) wise = -wise;
  color = WSpawner->fillColor = WSpawner->fillColor.WithAlpha(alpha);
}

void AlphaChannelPicker::Build(GameObject& object, const LevelFileObject&, ObjectProperties& properties,
                               LevelBuild& build) {
  AlphaChannelPicker& picker = object.AddComponent<AlphaChannelPicker>();
  const LevelFileObject* spawner = properties.Object("WSpawner", true, {"Hydrel_Spawner"});  // the water it fades
  build.links.push_back([&picker, spawner](LevelBuild& built) {
    if (GameObject* found = built.Built(spawner)) picker.WSpawner = found->GetComponent<Hydrel_Spawner>();
  });
}
