#pragma once
// The tag every scene object carries; contact handlers branch on the tag of the other object.

#include <optional>
#include <string_view>

enum class ObjectTag {
  Untagged,
  Player,
  Enemy,
  EnemyDead,
  Hostage,
  Bullet,
  Ground,
  Rock,
  Unbreakable,
  Shield,
  ReflectLaser,
  TNT,
  TNT2,
  GasTank,
  IceBar,
  KillCharacter,
  Teleport,
  Rope,
  WoodBarPinned,
  Item_Drill,
  Water,
  Water_Toxic,
  Water_Axit,
};

// The tag's text as level files and logs write it ("Item_Drill").
std::string_view ToString(ObjectTag tag);
// The tag named by `text`, or nothing for an unknown text.
std::optional<ObjectTag> ParseObjectTag(std::string_view text);
