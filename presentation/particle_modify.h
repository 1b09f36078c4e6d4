#pragma once
// Tints the materials of a set of particle renderers together.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {
class ParticleSystemRenderer;
}

class ParticleModify : public engine::Component {
 public:
  // Each renderer's own material instance takes the colour.
  void SetColor(const engine::Color& c);

  std::vector<engine::Ref<engine::ParticleSystemRenderer>> PsrColorNeedSets;
};
