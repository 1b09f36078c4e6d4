#pragma once
// An authored crash push: strength, radius and lift of an explosion force.
#include "platform/core/type_registry.h"

struct ExplosionForce {
  float explosionForce = 0;
  float explosionRadius = 0;
  float upwardsModifier = 0;
};

ENGINE_DECLARE_STRUCT(ExplosionForce);
