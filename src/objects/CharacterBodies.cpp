/*
 * Requires tag and name together, so a child object that merely shares the tag is not matched.
 */
#include "objects/CharacterBodies.h"

#include "platform/scene/GameObject.h"

bool IsPlayerBody(const GameObject& body) { return body.tag == ObjectTag::Player && body.name == "Player"; }

bool IsHostageBody(const GameObject& body) {
  return body.tag == ObjectTag::Hostage && body.name.find("Hostage") != std::string::npos;
}
