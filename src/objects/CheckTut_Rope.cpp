/*
 * Shows a hint until the linked rope reports its cut, polled each frame; the hint then deactivates
 * its own object.
 */
#include "objects/CheckTut_Rope.h"

#include "core/LevelObjectKinds.h"
#include "objects/HintRenderer.h"
#include "objects/Rope.h"
#include "platform/scene/GameObject.h"

void CheckTut_Rope::Update() {
  if (rope && rope->isSlicedForTut) gameObject().SetActive(false);
}

void CheckTut_Rope::Build(GameObject& object, const LevelFileObject&, ObjectProperties& properties, LevelBuild& build) {
  CheckTut_Rope& hint = object.AddComponent<CheckTut_Rope>();
  HintRenderer::AddTo(object, properties);
  const LevelFileObject* cut = properties.Object("rope", true, {"Rope"});  // hides once the rocket cuts it
  // Resolved through the build's links, since the rope may not be built yet.
  build.links.push_back([&hint, cut](LevelBuild& built) {
    if (GameObject* found = built.Built(cut)) hint.rope = found->GetComponent<Rope>();
  });
}
