#pragma once
// A pole of a group: a lowered trigger that vehicles press, rising into a solid obstacle once the
// last vehicle has left the group.
#include <memory>

#include "platform/core/component.h"
#include "platform/tween/ease.h"

namespace engine {
class BoxCollider;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class Material;
struct Color;
}  // namespace engine

namespace Vandrel::Game {

class Level;

class Pole : public engine::Component {
 public:
  void Init(Level& level);
  void Restore();
  void Press();
  void Appear();
  void TryPress(int group) {
    if (group == _group) Press();
  }
  void TryAppear(int group) {
    if (group == _group) Appear();
  }
  // Paints the pad and the cap in the colour of the pole's group, so the poles that rise together look alike.
  void SetGroupColor(const engine::Color& color);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  int _group = 0;
  engine::Ref<engine::BoxCollider> _collider;
  engine::Ref<engine::Transform> _offset;
  engine::Ref<engine::Renderer> _slitRenderer;
  std::shared_ptr<engine::Material> _normalSlitMaterial;
  std::shared_ptr<engine::Material> _triggeredSlitMaterial;
  engine::Ref<engine::SpriteRenderer> _pad;
  engine::Ref<engine::MeshRenderer> _cap;
  float AppearY1 = 0.3f;
  float AppearTime1 = 0.2f;
  engine::Ease AppearEase1 = engine::Ease::Linear;
  float AppearY2 = 0;
  float AppearTime2 = 0.1f;
  engine::Ease AppearEase2 = engine::Ease::Linear;
  float UnAppearTime = 0.2f;
  engine::Ease UnAppearEase = engine::Ease::Linear;

 private:
  engine::Ref<Level> _level;
  float m_initY = 0;
};

}  // namespace Vandrel::Game
