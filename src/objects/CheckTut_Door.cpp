/*
 * Shows a hint until the linked button reports a click, polled each frame; the hint then
 * deactivates its own object.
 */
#include "objects/CheckTut_Door.h"

#include "core/LevelObjectKinds.h"
#include "objects/ButtonDoor.h"
#include "objects/HintRenderer.h"
#include "platform/scene/GameObject.h"

void CheckTut_Door::Update() {
  if (buttonDoor && buttonDoor->isClicked) gameObject().SetActive(false);
}

void CheckTut_Door::Build(GameObject& object, const LevelFileObject&, ObjectProperties& properties, LevelBuild& build) {
  CheckTut_Door& hint = object.AddComponent<CheckTut_Door>();
  HintRenderer::AddTo(object, properties);
  const LevelFileObject* button = properties.Object("buttonDoor", true, {"ButtonDoor"});  // hides once it is pressed
  // Resolved through the build's links, since the button may not be built yet when this hint is.
  build.links.push_back([&hint, button](LevelBuild& built) {
    if (GameObject* found = built.Built(button)) hint.buttonDoor = found->GetComponent<ButtonDoor>();
  });
}
