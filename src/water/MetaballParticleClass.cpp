#include "water/MetaballParticleClass.h"

#include <algorithm>

#include "objects/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "water/Hydrel_ObjectManager.h"

void MetaballParticleClass::OnCreate() {
  rb_ = &gameObject().AddComponent<Rigidbody2D>();
  cc_ = &gameObject().AddComponent<CircleCollider2D>();
  inUsed = false;
  SetActive(false);
}

void MetaballParticleClass::Setup(Vector2 pos, float scale, Color color, bool toxic, bool axit) {
  // A pooled particle may have served toxic water before: plain water gets the template's tag back.
  gameObject().tag = toxic ? ObjectTag::Water_Toxic : templateTag;
  isToxic = toxic;
  isAxit = axit;
  gameObject().SetLayer(Layers::kWater);
  rb_->SetGravityScale(1.0f);
  transform().SetPosition(pos);
  transform().localScale = {scale, scale};
  fillColor = color;
  rb_->SetVelocity({});
  inUsed = true;

  targetColor = Color{}.Lerp(color, 0.75f).WithAlpha(0.66f);
  glow_Color = Color{}.Lerp(targetColor, 0.1f).WithAlpha(0.25f);
  glowColor = targetColor;
}

bool MetaballParticleClass::Active() const { return gameObject().activeSelf(); }

void MetaballParticleClass::SetActive(bool active) { gameObject().SetActive(active); }

float MetaballParticleClass::Radius() const {
  const Vector2 scale = transform().lossyScale();
  return cc_->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

void MetaballParticleClass::Update() {
  const float glow = Hydrel_ObjectManager::GetGlowPercent();
  glowScale = glow_Size + (targetSize - glow_Size) * glow;
  glowColor = glow_Color.Lerp(targetColor, glow);
}
