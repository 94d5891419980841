/*
 * Shows a hint once: the first Start for a mode and level stores a preference key, and a later
 * Start that finds the key switches the object off.
 */
#include "objects/TurnOffTut.h"

#include "core/LevelObjectKinds.h"
#include "objects/HintRenderer.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"

void TurnOffTut::Start() {
  if (Prefs::HasKey(PrefKey())) {
    gameObject().SetActive(false);
    return;
  }
  // Written as soon as the hint appears, so leaving the level early still counts.
  Prefs::SetInt(PrefKey(), 1);
}

void TurnOffTut::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  TurnOffTut& hint = object.AddComponent<TurnOffTut>();
  hint.mode = properties.Int("mode", 0);    // the level's mode: 0 normal, 1 rescue
  hint.level = properties.Int("level", 0);  // the level's number
  if (hint.level < 1) build.Problem(source, "a TurnOffTut needs the int \"level\" of its level, 1 or more");
  object.AddComponent<HintRenderer>(properties.String("text", ""));  // what the hint says
}
