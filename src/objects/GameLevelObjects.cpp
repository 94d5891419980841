/*
 * Connects the class names used in level files with the functions that build their objects, and
 * completes the level's root. LoadGameLevel passes the table from GameLevelObjects to the template
 * loader; the table also carries BuildLevelMap, which sets up the map component, its holders and
 * the player's position. Problems met on the way are collected in a list instead of stopping the
 * work, and LoadGameLevel turns them into text.
 */
#include "objects/GameLevelObjects.h"

#include "core/LevelMode.h"
#include "core/LevelTemplate.h"
#include "core/RescueLevelmap.h"
#include "objects/ButtonDoor.h"
#include "objects/ButtonLaser.h"
#include "objects/ButtonTNT2.h"
#include "objects/CheckTut_Door.h"
#include "objects/CheckTut_Rope.h"
#include "objects/Door.h"
#include "objects/DoorClose.h"
#include "objects/DoorClose_Button.h"
#include "objects/Enemy.h"
#include "objects/GameLevelChecks.h"
#include "objects/GasTank.h"
#include "objects/Ground.h"
#include "objects/Hostage.h"
#include "objects/IceBar.h"
#include "objects/Item.h"
#include "objects/KeyObj.h"
#include "objects/KillCharacter.h"
#include "objects/Laser.h"
#include "objects/Mirror.h"
#include "objects/OnCollisionChangeAnimation.h"
#include "objects/Pin_IceBar.h"
#include "objects/Pin_WoodBar.h"
#include "objects/Rock.h"
#include "objects/Rope.h"
#include "objects/SpikeTrap.h"
#include "objects/Spring.h"
#include "objects/TNT.h"
#include "objects/TNT2.h"
#include "objects/Teleport.h"
#include "objects/TurnOffTut.h"
#include "objects/Unbreakable.h"
#include "objects/WoodBar.h"
#include "objects/WoodBarPinned.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/CameraZoom.h"
#include "water/AlphaChannelPicker.h"
#include "water/ColorPicker.h"
#include "water/Hydrel_Spawner.h"

namespace {

// The holder of that name under the level's root; an empty one when the file has no such layer.
Transform* Holder(GameObject& root, const char* name) {
  // An existing holder is reused, so objects already under it stay where they are. The result is
  // never null, which spares users of the map a check for absent layers.
  GameObject* holder = root.FindChild(name);
  if (!holder) holder = &root.scene().CreateObject(name, &root);
  return &holder->transform();
}

// Rescue mode gets the derived map with its extra holder for hostages, and every other mode the
// normal one. From then on both are filled through the base pointer, so the shared settings are
// written in one place.
void BuildLevelMap(GameObject& root, int mode, ObjectProperties& properties, LevelBuild& build) {
  NormalLevelMap* map = nullptr;
  if (mode == kLevelModeRescue) {
    RescueLevelmap& rescue = root.AddComponent<RescueLevelmap>();
    rescue.Dad_Hostage = Holder(root, "Dad_Hostage");
    map = &rescue;
  } else {
    map = &root.AddComponent<NormalLevelMap>();
  }
  // The value is stored as read, even when the range test below reports it. That test is written
  // as a negated "inside the range", so a NaN, which fails every comparison, is reported as well.
  // The default goes through the same test, and the message says when it was the default that
  // failed.
  map->camSize = properties.Float("camSize", 65.0f);  // camera size, world units from centre to top
  map->numberOfBullet = properties.Int("numberOfBullet", 3);  // shots
  // The zoom stops at its bounds: a size outside them is never reached.
  if (!(map->camSize >= CameraZoom::kDefaultMinZoom && map->camSize <= CameraZoom::kDefaultMaxZoom))
    build.problems.push_back({build.file.file, {}, 0,
                              fmt::format("camSize {}{} lies outside the camera's zoom range {} to {}", map->camSize,
                                          build.file.properties.contains("camSize") ? "" : " (the default)",
                                          CameraZoom::kDefaultMinZoom, CameraZoom::kDefaultMaxZoom)});
  // Catches zero and negative counts; the default of 3 passes.
  if (map->numberOfBullet < 1)
    build.problems.push_back({build.file.file, {}, 0, "numberOfBullet must give at least 1 shot"});
  map->isWaitEndGameLongTime = properties.Bool("isWaitEndGameLongTime", false);  // the end waits 1 s longer
  map->Dad_Destruction2D = Holder(root, "Dad_Destruction2D");
  map->Dad_Object = Holder(root, "Dad_Object");
  map->Dad_Enemy = Holder(root, "Dad_Enemy");
  map->Dad_Water = Holder(root, "Dad_Water");

  // Runs before the marker is looked up, so a level without one has already been reported when the
  // function returns early below.
  CheckGameLevel(build.file, build.problems);
  const LevelFileObject* marker = build.file.FindObject("PlayerPosition");
  if (!marker) return;
  // The marker needs a reader of its own, because the one passed in holds the level's properties
  // and not those of this object.
  ObjectProperties markerProperties(build.file, *marker, build.problems);
  GameObject* position = build.Built(marker);
  // A negative x scale mirrors the object; the marker thereby carries the direction along with the
  // position.
  if (position && markerProperties.Bool("flipLeft", false)) position->transform().localScale.x = -1;  // faces left
  markerProperties.ReportUnknown();
  // Stays null when the marker is in the file but no object was built for it, so users of the map
  // have to allow for that.
  map->PlayerPosition = position ? &position->transform() : nullptr;
}

}  // namespace

const LevelObjectKinds& GameLevelObjects() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and each load shares one table. The names must match the class names in level files letter for
  // letter. A new kind of object needs its own row here, next to the include of its header.
  static const LevelObjectKinds kinds(
      {
          {"Ground", Ground::Build},
          {"Unbreakable", Unbreakable::Build},
          {"Enemy", Enemy::Build},
          {"Hostage", Hostage::Build},
          {"KillCharacter", KillCharacter::Build},
          {"Laser", Laser::Build},
          {"Mirror", Mirror::Build},
          {"ButtonDoor", ButtonDoor::Build},
          {"ButtonLaser", ButtonLaser::Build},
          {"ButtonTNT2", ButtonTNT2::Build},
          {"DoorClose_Button", DoorClose_Button::Build},
          {"Door", Door::Build},
          {"DoorClose", DoorClose::Build},
          {"Rock", Rock::Build},
          {"TNT", TNT::Build},
          {"GasTank", GasTank::Build},
          {"TNT2", TNT2::Build},
          {"IceBar", IceBar::Build},
          {"Pin_IceBar", Pin_IceBar::Build},
          {"Pin_WoodBar", Pin_WoodBar::Build},
          {"WoodBarPinned", WoodBarPinned::Build},
          {"WoodBar", WoodBar::Build},
          {"Rope", Rope::Build},
          {"Spring", Spring::Build},
          {"SpikeTrap", SpikeTrap::Build},
          {"Teleport", Teleport::Build},
          {"Item", Item::Build},
          {"KeyObj", KeyObj::Build},
          {"TurnOffTut", TurnOffTut::Build},
          {"CheckTut_Door", CheckTut_Door::Build},
          {"CheckTut_Rope", CheckTut_Rope::Build},
          {"OnCollisionChangeAnimation", OnCollisionChangeAnimation::Build},
          {"Hydrel_Spawner", Hydrel_Spawner::Build},
          {"ColorPicker", ColorPicker::Build},
          {"AlphaChannelPicker", AlphaChannelPicker::Build},
      },
      BuildLevelMap);
  return kinds;
}

// Text is added to `error` and never cleared, so a caller that reuses the string keeps the older
// messages. The returned pointer is what the loader gave: problems do not turn it into null here,
// so the text and the pointer have to be checked separately.
std::shared_ptr<const Template> LoadGameLevel(const std::filesystem::path& file, std::string& error) {
  std::vector<LevelProblem> problems;
  std::shared_ptr<const Template> level = LevelTemplate::Load(file, GameLevelObjects(), problems);
  // The line break goes before a message only when there is text already: two problems "a" and "b"
  // on an empty string give "a", a break and "b", with none left at the end.
  for (const LevelProblem& problem : problems) error += (error.empty() ? "" : "\n") + problem.ToString();
  return level;
}
