/*
 * Gives a pooled particle its body, state and colours. OnCreate must run before the other methods,
 * since it makes the body and collider they use; Setup then readies the particle for each loan or
 * timed emission. Update makes the glow follow the manager's pulse, and Blend mixes the particle's
 * colour with that of neighbours close to its centre.
 */
#include "water/MetaballParticleClass.h"

#include <algorithm>

#include "objects/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "water/Hydrel_ObjectManager.h"

namespace {
// Blend's step toward the neighbour's colour, and the speed² below which it does nothing.
constexpr float kBlendStep = 0.025f;
constexpr float kBlendMinSpeed2 = 0.000001f;
// Blend looks for neighbours this many collider radii around the centre.
constexpr float kBlendReach = 0.3f;
}  // namespace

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
  // From here on the manager's search for a free particle passes this one over.
  inUsed = true;

  targetColor = Color{}.Lerp(color, 0.75f).WithAlpha(0.66f);
  glow_Color = Color{}.Lerp(targetColor, 0.1f).WithAlpha(0.25f);
  glowColor = targetColor;
  CutTrail();
  wasTransform = false;
}

void MetaballParticleClass::Transformer(Vector2 pos, float scale, Color color, bool toxic, bool axit,
                                        bool /*transformNear*/) {
  Setup(pos, scale, color, toxic, axit);
  // Setup leaves spriteColor alone and clears wasTransform, so both are written after it; the flag
  // lasts until the next Update.
  spriteColor = trail.startColor = trail.endColor = color;
  wasTransform = true;
}

void MetaballParticleClass::Blend() {
  // One call in breathFrames + 1 does the work: with 4, four calls return and the fifth goes on.
  if (++framesCount <= breathFrames) return;
  framesCount = 0;
  if (rb_->velocity().SqrMagnitude() < kBlendMinSpeed2) return;
  // A collider radius of 1.5 at scale 0.45 gives a Radius of 0.675, so neighbours are sought
  // within about 0.2.
  const int found = Physics2D::OverlapCircle(transform().position(), kBlendReach * Radius(),
                                             LayerMask::Of({gameObject().layer()}), Contacts);
  for (int i = 0; i < found; ++i) {
    GameObject& neighbour = Contacts[static_cast<size_t>(i)]->gameObject();
    if (&neighbour == &gameObject()) continue;
    MetaballParticleClass* other = neighbour.GetComponent<MetaballParticleClass>();
    if (!other || other->spriteColor == spriteColor) break;
    if (!other->Active()) continue;
    // The old colour is kept so that both sides move equally: channel values 0 and 1 become 0.025
    // and 0.975.
    const Color mine = spriteColor;
    spriteColor = mine.Lerp(other->spriteColor, kBlendStep);
    other->spriteColor = other->spriteColor.Lerp(mine, kBlendStep);
  }
}

bool MetaballParticleClass::Active() const { return gameObject().activeSelf(); }

void MetaballParticleClass::SetActive(bool active) {
  gameObject().SetActive(active);
  CutTrail();
}

float MetaballParticleClass::Radius() const {
  const Vector2 scale = transform().lossyScale();
  return cc_->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

void MetaballParticleClass::Update() {
  const float glow = Hydrel_ObjectManager::GetGlowPercent();
  // The pulse runs between 0.5 and 1, so the scale stays between halfway and the full target size.
  glowScale = glow_Size + (targetSize - glow_Size) * glow;
  glowColor = glow_Color.Lerp(targetColor, glow);
  if (trail.emitting && rb_->velocity().SqrMagnitude() < trail_MinVel) CutTrail();
  wasTransform = false;
}
