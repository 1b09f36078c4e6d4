#pragma once
// The body a car wears. CarSkinMaterial adds the body's renderer and one material per car colour.
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Renderer;
class Material;
}  // namespace engine

namespace Vandrel {

class CarSkin : public engine::Component {
 public:
  int _id = 0;
};

class CarSkinMaterial : public CarSkin {
 public:
  engine::Ref<engine::Renderer> _renderer;
  std::vector<std::shared_ptr<engine::Material>> _materials;
};

}  // namespace Vandrel
