/*
 * Puts a light into the current RenderWorld's list while it is enabled and takes it out when
 * disabled, and registers its fields and enum names. The list holds plain pointers, so a light
 * must be disabled before it is destroyed.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

ENGINE_DEFINE_ENUM(engine::LightType, "LightType",
                   {{"Directional", engine::LightType::Directional},
                    {"Point", engine::LightType::Point},
                    {"Ambient", engine::LightType::Ambient}});
ENGINE_DEFINE_ENUM(engine::LightShadows, "LightShadows",
                   {{"None", engine::LightShadows::None},
                    {"Hard", engine::LightShadows::Hard},
                    {"Soft", engine::LightShadows::Soft}});

namespace engine {

void Light::OnEnable() { RenderWorld::Current().lights_.push_back(this); }

void Light::OnDisable() {
  // Looks the module up instead of assuming it: with no RenderWorld there is no list to leave.
  if (auto* world = Engine::Current().FindModule<RenderWorld>()) RenderWorld::Remove(world->lights_, this);
}

ENGINE_COMPONENT(Light, "Light") {
  t.Field("type", &Light::type);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
  t.Field("shadows", &Light::shadows);
}

}  // namespace engine
