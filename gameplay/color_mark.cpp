#include "gameplay/color_mark.h"

#include <optional>

#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/car_skin.h"
#include "gameplay/goal.h"
#include "gameplay/start_line.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(ColorMark, "Vandrel.Game.ColorMark") { t.Field("_renderer", &ColorMark::_renderer); }

namespace {

// What the mark is on: a car (its body carries the roof mark), a bay or a start marker, or a
// body that no car wears (the shop's display stand).
struct Owner {
  bool found = false;
  std::optional<GameColor> color;  // none for a bulldozer's start marker or an unpainted body
};

// The colour a body is painted in when no car wears it: the one of its colour materials its
// shell has on.
std::optional<GameColor> PaintOf(const CarSkinMaterial& body) {
  if (!body._renderer) return std::nullopt;
  for (size_t i = 0; i < body._materials.size(); ++i)
    if (body._materials[i] && body._materials[i] == body._renderer->sharedMaterial) return static_cast<GameColor>(i);
  return std::nullopt;
}

Owner OwnerOf(const Component& mark) {
  if (const Car* car = mark.GetComponentInParent<Car>(true)) return {true, car->_bodyColor};
  if (const CarSkinMaterial* body = mark.GetComponentInParent<CarSkinMaterial>(true)) return {true, PaintOf(*body)};
  if (const Goal* goal = mark.GetComponentInParent<Goal>(true)) return {true, goal->_color};
  if (const StartLine* start = mark.GetComponentInParent<StartLine>(true))
    return {true, start->Car ? std::optional(start->Car->_bodyColor) : std::nullopt};
  return {};
}

}  // namespace

void ColorMark::Start() {
  const Owner owner = OwnerOf(*this);
  if (!_renderer || !owner.found) {
    Debug::LogError("colour mark \"" + gameObject().name() + "\": " +
                    (_renderer ? "not on a car, a bay or a start marker" : "no sprite renderer to show it"));
    return;
  }
  if (!owner.color) return;  // nothing to tell apart: it stays hidden
  _renderer->sprite = AssetStore::Current().Load<Sprite>(ContentPaths::ColorMark(static_cast<int>(*owner.color)));
  BoolAttrValue& setting = GGame::Game::User().ColorMarks;
  m_token = setting.onChanged.Subscribe([this](const bool& on) { Show(on); });
  m_subscribed = true;
  Show(setting.Value());
}

void ColorMark::OnDestroy() {
  if (m_subscribed) GGame::Game::User().ColorMarks.onChanged.Unsubscribe(m_token);
}

void ColorMark::Show(bool on) {
  if (_renderer) _renderer->SetEnabled(on);
}

}  // namespace Vandrel::Game
