/*
 * Registers the two body components: _id belongs to the base CarSkin, and CarSkinMaterial is
 * declared as derived from it, adding its own fields.
 */
#include "gameplay/car_skin.h"

#include "platform/core/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace Vandrel {

ENGINE_COMPONENT(CarSkin, "Vandrel.CarSkin") { t.Field("_id", &CarSkin::_id); }

ENGINE_COMPONENT_DERIVED(CarSkinMaterial, CarSkin, "Vandrel.CarSkinMaterial") {
  t.Field("_renderer", &CarSkinMaterial::_renderer);
  t.Field("_materials", &CarSkinMaterial::_materials);
}

}  // namespace Vandrel
