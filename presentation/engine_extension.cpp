/*
 * Stateless helpers that change the engine objects passed to them or compute a vector. The
 * animation helpers do nothing when the player has no default clip. Playing and stopping particles
 * reaches one level of children, while ScaleParticle recurses through the whole subtree.
 */
#include "presentation/engine_extension.h"

#include <cmath>

#include "platform/animation/animation.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/cutils.h"
#include "presentation/transform_extension.h"

using namespace engine;

void EngineExtension::AddExplosionForce(Rigidbody& rig, const Vector3& pos, const ExplosionForce& ef) {
  rig.AddExplosionForce(ef.explosionForce, pos, ef.explosionRadius, ef.upwardsModifier, ForceMode::Force);
}

void EngineExtension::MoveToNormalizedTime(Animation& anim, float t) {
  if (!anim.clip) return;
  // The time is set before Sample so that the pose is taken there; Stop then keeps the clip from
  // running on.
  if (AnimationState* state = anim.GetState(anim.clip->name)) state->SetNormalizedTime(t);
  anim.Play();
  anim.Sample();
  anim.Stop();
}

void EngineExtension::PlayFromStart(Animation& anim) {
  if (!anim.clip) return;
  // The off-and-on switch comes first, so whatever enabling sets going is stopped before the clip
  // starts from 0.
  anim.SetEnabled(false);
  anim.SetEnabled(true);
  anim.Stop();
  if (AnimationState* state = anim.GetState(anim.clip->name)) state->SetNormalizedTime(0);
  anim.Play(anim.clip->name);
}

void EngineExtension::PlayParticle(Transform& trans) {
  for (int i = 0; i < trans.childCount(); ++i)
    if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Play(false);
}

void EngineExtension::StopParticle(Transform& trans) {
  for (int i = 0; i < trans.childCount(); ++i)
    if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Stop(false);
}

void EngineExtension::ScaleParticle(Transform& trans, float scale) {
  // Objects without a particle system keep their scale but are still searched below. Calls
  // accumulate: scaling by 2 twice gives 4 times the size.
  if (trans.gameObject().GetComponent<ParticleSystem>()) trans.SetLocalScale(trans.localScale() * scale);
  for (int i = 0; i < trans.childCount(); ++i) ScaleParticle(*trans.GetChild(i), scale);
}

void EngineExtension::SetInteractableColor(Button& button) {
  const Image* own = button.gameObject().GetComponent<Image>();
  if (!own) return;
  const float alpha = own->color().a;
  for (Transform* t : TransformExtension::GetAllChildren(button.transform())) {
    // An object with both an image and a text has only its image changed.
    if (Image* image = t->gameObject().GetComponent<Image>()) {
      CUtils::SetOpacity(*image, alpha);
    } else if (Text* text = t->gameObject().GetComponent<Text>()) {
      text->SetAlpha(alpha);
    }
  }
}

void EngineExtension::SetWidth(SpriteRenderer& sprite, float w) { sprite.size.x = w; }

// Standard rotation matrix: (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
Vector2 EngineExtension::Rotate(const Vector2& v, float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
