/*
 * Registers the strength, radius and lift of an explosion force as named fields.
 */
#include "presentation/explosion_force.h"

ENGINE_DEFINE_STRUCT(ExplosionForce, "ExplosionForce") {
  t.Field("explosionForce", &ExplosionForce::explosionForce);
  t.Field("explosionRadius", &ExplosionForce::explosionRadius);
  t.Field("upwardsModifier", &ExplosionForce::upwardsModifier);
}
