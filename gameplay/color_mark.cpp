#include "gameplay/color_mark.h"

#include <optional>

#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/goal.h"
#include "gameplay/start_line.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(ColorMark, "Vandrel.Game.ColorMark") { t.Field("_renderer", &ColorMark::_renderer); }

namespace {

// What the mark is on: a car (its body carries the roof mark), a bay or a start marker.
struct Owner {
  bool found = false;
  std::optional<GameColor> color;  // none for a bulldozer's start marker
};

Owner OwnerOf(const Component& mark) {
  if (const Car* car = mark.GetComponentInParent<Car>(true)) return {true, car->_bodyColor};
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
