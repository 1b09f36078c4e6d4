/*
 * Switches a parking bay between its filled and unfilled looks and loads the mark and sign of a
 * parking look in the bay's own colour; Level applies that look through SetSkin.
 */
#include "gameplay/goal.h"

#include "framework/content_paths.h"
#include "platform/content/asset_store.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Goal, "Vandrel.Game.Goal") {
  t.Field("_mark", &Goal::_mark);
  t.Field("_sign", &Goal::_sign);
  t.Field("_color", &Goal::_color);
  t.Field("_arrivedEffectTemplates", &Goal::_arrivedEffectTemplates);
  t.Field("_fill", &Goal::_fill);
  t.Field("Kuang", &Goal::Kuang);
}

// The fill and the Kuang object show in turn, so ShowFill and HideFill must each set both; a
// missing reference is skipped.
void Goal::ShowFill() {
  if (_fill) _fill->SetEnabled(true);
  if (Kuang) Kuang->SetActive(false);
}

void Goal::HideFill() {
  if (_fill) _fill->SetEnabled(false);
  if (Kuang) Kuang->SetActive(true);
}

void Goal::SetSkin(int id) {
  // A look with no picture leaves the mark empty.
  const int color = static_cast<int>(_color);
  if (_mark) _mark->sprite = AssetStore::Current().Load<Sprite>(ContentPaths::ParkingMark(id, color));
  if (_sign) _sign->sprite = AssetStore::Current().Load<Sprite>(ContentPaths::ParkingSign(id, color));
}

}  // namespace Vandrel::Game
