#pragma once
// Operations on engine objects shared by the game: crash forces, legacy animation players,
// particle systems, colours, sprites and vectors.
#include "presentation/explosion_force.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {
class Animation;
class Button;
class Rigidbody;
class SpriteRenderer;
class Transform;
}  // namespace engine

class EngineExtension {
 public:
  // The engine's explosion force from an authored record, as a continuous force over one step.
  static void AddExplosionForce(engine::Rigidbody& rig, const engine::Vector3& pos, const ExplosionForce& ef);

  // Shows the pose of the player's default clip at normalized time t without animating.
  static void MoveToNormalizedTime(engine::Animation& anim, float t);
  // Plays the default clip again from its start.
  static void PlayFromStart(engine::Animation& anim);

  // Plays (stops) the particle systems of the direct children of trans, not its own or deeper ones.
  static void PlayParticle(engine::Transform& trans);
  static void StopParticle(engine::Transform& trans);
  // Multiplies the local scale of every object of the subtree that has a particle system.
  static void ScaleParticle(engine::Transform& trans, float scale);

  static engine::Color SetAlpha(const engine::Color& c, float a) { return c.WithAlpha(a); }
  // Gives the button's whole hierarchy the transparency of the button's own image.
  static void SetInteractableColor(engine::Button& button);
  static void SetWidth(engine::SpriteRenderer& sprite, float w);

  static engine::Vector3 Multiply(const engine::Vector3& a, const engine::Vector3& b) { return engine::Vector3::Scale(a, b); }
  // v turned counter-clockwise by `degrees`.
  static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);
  static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
  static engine::Vector3 UpdateXZ(const engine::Vector3& v, float x, float z) { return {x, v.y, z}; }
};
