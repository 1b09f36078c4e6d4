/*
 * Switches a pole between a lowered trigger and a raised solid obstacle, and reports vehicle
 * contacts to its level. The trigger callbacks change nothing on the pole; they only pass on its
 * group number. Init comes first, since it stores the level they report to and the height Restore
 * goes back to.
 */
#include "gameplay/pole.h"

#include "gameplay/level.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Pole, "Vandrel.Game.Pole") {
  t.Field("_group", &Pole::_group);
  t.Field("_collider", &Pole::_collider);
  t.Field("_offset", &Pole::_offset);
  t.Field("_slitRenderer", &Pole::_slitRenderer);
  t.Field("_normalSlitMaterial", &Pole::_normalSlitMaterial);
  t.Field("_triggeredSlitMaterial", &Pole::_triggeredSlitMaterial);
  t.Field("_pad", &Pole::_pad);
  t.Field("_cap", &Pole::_cap);
  t.Field("AppearY1", &Pole::AppearY1);
  t.Field("AppearTime1", &Pole::AppearTime1);
  t.Field("AppearEase1", &Pole::AppearEase1);
  t.Field("AppearY2", &Pole::AppearY2);
  t.Field("AppearTime2", &Pole::AppearTime2);
  t.Field("AppearEase2", &Pole::AppearEase2);
  t.Field("UnAppearTime", &Pole::UnAppearTime);
  t.Field("UnAppearEase", &Pole::UnAppearEase);
}

void Pole::Init(Level& level) {
  _level = &level;
  if (_collider) _collider->SetTrigger(true);
  // Has to be read before Appear moves the offset, or Restore would return to a raised height.
  if (_offset) m_initY = _offset->localPosition().y;
}

void Pole::Restore() {
  if (_slitRenderer) _slitRenderer->sharedMaterial = _normalSlitMaterial;
  // Takes effect at once, while the lowering below still takes UnAppearTime.
  if (_collider) _collider->SetTrigger(true);
  if (_offset) Tweens::LocalMoveY(*_offset, m_initY, UnAppearTime).SetEase(UnAppearEase);
}

void Pole::Press() {
  if (_slitRenderer) _slitRenderer->sharedMaterial = _triggeredSlitMaterial;
}

void Pole::Appear() {
  if (_offset) {
    Tweens::LocalMoveY(*_offset, AppearY1, AppearTime1).SetEase(AppearEase1);
    // The delay makes the second move start as the first ends: by default up to 0.3 over 0.2 s,
    // then to 0 from 0.2 s to 0.3 s.
    Tweens::LocalMoveY(*_offset, AppearY2, AppearTime2).SetEase(AppearEase2).SetDelay(AppearTime1);
  }
  if (_collider) _collider->SetTrigger(false);
}

void Pole::SetGroupColor(const Color& color) {
  // The pad keeps its own alpha, whatever the group colour carries.
  if (_pad) _pad->color = color.WithAlpha(_pad->color.a);
  if (_cap) _cap->material()->color = color.WithAlpha(1);
}

void Pole::OnTriggerEnter(Collider& /*other*/) {
  if (_level) _level->OnPoleEnter(_group);
}

void Pole::OnTriggerExit(Collider& /*other*/) {
  if (_level) _level->OnPoleExit(_group);
}

}  // namespace Vandrel::Game
