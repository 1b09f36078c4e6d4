/*
 * Handles what a car does besides driving: changing its body for a skin's, and entering or leaving
 * its goal. The colour is the shared index, picking both the body material and the goal's arrival
 * effect. Arrival is also where a level is won: each car raises its own flag, and the one that
 * finds all flags raised tells the controller, which SetController must have supplied by then.
 */
#include "gameplay/car.h"

#include "device/audio_manager.h"
#include "gameplay/car_skin.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "presentation/auto_desactive.h"
#include "skins/car_skin_info.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Car, "Vandrel.Game.Car") {
  t.Field("_vehicle", &Car::_vehicle);
  t.Field("_bodyColor", &Car::_bodyColor);
  t.Field("_defaultCarSkin", &Car::_defaultCarSkin);
}

void Car::SetSkin(const CarSkinInfo& info) {
  // The checks come before anything is created or destroyed, so a skin that cannot be worn leaves
  // the present body on.
  GameObject* templ = info.GetTemplate();
  const CarSkinMaterial* skin = templ ? templ->GetComponent<CarSkinMaterial>() : nullptr;
  if (!skin) {
    Debug::LogError("skin " + std::to_string(info.SkinId) + ": the body template \"" + info.Template +
                    "\" has no CarSkinMaterial at its root");
    return;
  }
  if (_defaultCarSkin && skin->_id == _defaultCarSkin->_id) return;  // already wears it
  const size_t color = static_cast<size_t>(_bodyColor);
  if (color >= skin->_materials.size()) {
    Debug::LogError("skin " + std::to_string(info.SkinId) + ": no body material for the car's colour");
    return;
  }
  // Read from the old body before it is destroyed, so the new one takes its place in the
  // hierarchy.
  Transform* parent = _defaultCarSkin ? _defaultCarSkin->transform().parent() : &transform();
  CarSkinMaterial* body = Instantiate(*skin, parent);
  body->gameObject().SetName(templ->name());
  if (_defaultCarSkin) Destroy(&_defaultCarSkin->gameObject());
  _defaultCarSkin = body;
  if (body->_renderer) body->_renderer->sharedMaterial = body->_materials[color];
}

void Car::OnEnterGoal() {
  // Raised before the scan below, which tests this car's flag too. Without a goal the method stops
  // here and the win is not tested.
  IsInGoal = true;
  Goal* g = goal.Get();
  if (!g) return;
  g->ShowFill();
  const size_t color = static_cast<size_t>(_bodyColor);
  if (color < g->_arrivedEffectTemplates.size() && g->_arrivedEffectTemplates[color]) {
    GameObject* effect =
        Instantiate(*g->_arrivedEffectTemplates[color], g->transform().position(), g->transform().rotation());
    if (auto* auto_ = effect->GetComponent<AutoDesactive>()) auto_->Init();
  } else {
    Debug::LogError("goal \"" + g->gameObject().name() + "\" has no arrival effect for the car's colour");
  }
  if (AudioManager::Instance) AudioManager::Instance->PlaySound("car_goal", 1.0f);
  if (StartLine) StartLine->HideStartPoint(false);

  GamePlay* game = m_controller.Get();
  if (!game || !game->Level) return;
  // Empty references do not hold the win back. With two cars, the first to park finds the other's
  // flag down and returns.
  for (const Ref<Car>& c : game->Level->Cars)
    if (c && !c->IsInGoal) return;
  game->GameSuccess();
}

void Car::SetController(GamePlay& controller) { m_controller = &controller; }

void Car::OnExitGoal() {
  // The goal reference stays set, so the car still knows where its route leads.
  IsInGoal = false;
  if (goal) goal->HideFill();
}

void Car::Reset1() {
  if (StartLine) StartLine->HideStartPoint(false);
}

}  // namespace Vandrel::Game
