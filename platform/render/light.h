#pragma once
// Light: a directional light shines along its object's forward axis (+z); a point light from
// its position up to `range`; an ambient light adds its colour everywhere (the lights that are
// on add up; see RenderWorld::ambientColor).
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"

namespace engine {

enum class LightType { Directional, Point, Ambient };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights
  LightShadows shadows = LightShadows::None;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::LightType);
ENGINE_DECLARE_ENUM(engine::LightShadows);
