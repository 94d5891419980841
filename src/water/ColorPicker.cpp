/*
 * Counts frame time up to a delay and then hands a spawner a random fill colour. The link to the
 * spawner is made after the level's objects are built, and until then a pick changes nothing.
 */
#include "water/ColorPicker.h"

#include "core/LevelObjectKinds.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "water/Hydrel_Spawner.h"

void ColorPicker::Update() {
  // With no colours the timer stops at the first value at or past Delay, so a colour added later
  // is picked on the next update.
  if (delta >= Delay && !Colors.empty()) {
    const int pick = Engine::Current().random().Between(0, static_cast<int>(Colors.size()) - 1);
    if (spawner) spawner->fillColor = Colors[static_cast<size_t>(pick)];
    delta = 0.0f;
  }
  if (delta < Delay) delta += static_cast<float>(Time::deltaTime());
}

void ColorPicker::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  ColorPicker& picker = object.AddComponent<ColorPicker>();
  const LevelFileObject* spawner = properties.Object("spawner", true, {"Hydrel_Spawner"});  // the water it recolours
  picker.Colors = properties.Colors("Colors");  // the colours it picks from, "#RRGGBB" or "#AARRGGBB"
  picker.Delay = properties.Float("Delay", picker.Delay);  // seconds between two picks
  if (!(picker.Delay >= 0.0f)) build.Problem(source, "Delay must not be negative");
  build.links.push_back([&picker, spawner](LevelBuild& built) {
    if (GameObject* found = built.Built(spawner)) picker.spawner = found->GetComponent<Hydrel_Spawner>();
  });
}
