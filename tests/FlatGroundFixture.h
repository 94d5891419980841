#pragma once
// A running level on flat static ground whose top is at y = 0, for objects built as level
// files build them.

#include <string>

#include "GameFixture.h"
#include "objects/Burnable.h"
#include "objects/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

// Stands in for an ice bar: counts its burns.
struct RecordingIceBar : Component, Burnable {
  int burns = 0;
  void Burn() override { ++burns; }
};

class FlatGroundFixture : public GameFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 1);
    Launch();
    PlayLevel(kLevelModeNormal, 1);
    controller().SetupNewLevel(2);
    controller().StartGame();
    GameObject& ground = world->engine->scene().CreateObject("Floor");
    ground.tag = ObjectTag::Ground;
    ground.SetLayer(Layers::kGround);
    ground.transform().localPosition = {0, -0.5f};
    ground.AddComponent<BoxCollider2D>(Vector2{20, 1});
  }

  // A loose dynamic box of the given tag, falling from `center`.
  GameObject& Drop(ObjectTag tag, Vector2 center, Vector2 size = {0.4f, 0.4f}) {
    GameObject& box = world->engine->scene().CreateObject(std::string(ToString(tag)));
    box.tag = tag;
    box.SetLayer(tag == ObjectTag::Rock ? Layers::kRock : Layers::kGround);
    box.transform().localPosition = center;
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>(size);
    return box;
  }
};
