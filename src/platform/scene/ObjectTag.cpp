/*
 * Converts tags to text and back by a linear search of one shared table, so both directions agree
 * as long as each tag and each text appears in it once.
 */
#include "platform/scene/ObjectTag.h"

#include <array>
#include <utility>

namespace {
// A new ObjectTag needs an entry here and a larger array size; without the entry, ToString reports
// it as "Untagged" and its text does not parse.
constexpr std::array<std::pair<ObjectTag, std::string_view>, 23> kNames{{
    {ObjectTag::Untagged, "Untagged"},       {ObjectTag::Player, "Player"},
    {ObjectTag::Enemy, "Enemy"},             {ObjectTag::EnemyDead, "EnemyDead"},
    {ObjectTag::Hostage, "Hostage"},         {ObjectTag::Bullet, "Bullet"},
    {ObjectTag::Ground, "Ground"},           {ObjectTag::Rock, "Rock"},
    {ObjectTag::Unbreakable, "Unbreakable"}, {ObjectTag::Shield, "Shield"},
    {ObjectTag::ReflectLaser, "ReflectLaser"}, {ObjectTag::TNT, "TNT"},
    {ObjectTag::TNT2, "TNT2"},               {ObjectTag::GasTank, "GasTank"},
    {ObjectTag::IceBar, "IceBar"},           {ObjectTag::KillCharacter, "KillCharacter"},
    {ObjectTag::Teleport, "Teleport"},       {ObjectTag::Rope, "Rope"},
    {ObjectTag::WoodBarPinned, "WoodBarPinned"}, {ObjectTag::Item_Drill, "Item_Drill"},
    {ObjectTag::Water, "Water"},             {ObjectTag::Water_Toxic, "Water_Toxic"},
    {ObjectTag::Water_Axit, "Water_Axit"},
}};
}  // namespace

std::string_view ToString(ObjectTag tag) {
  for (const auto& [value, name] : kNames)
    if (value == tag) return name;
  return "Untagged";
}

// The match is exact and case-sensitive: "Enemy" gives ObjectTag::Enemy, while "enemy" gives
// nullopt rather than Untagged.
std::optional<ObjectTag> ParseObjectTag(std::string_view text) {
  for (const auto& [value, name] : kNames)
    if (name == text) return value;
  return std::nullopt;
}
