/*
 * Stores the window's rectangle as four separate whole numbers in the current preference store and
 * reads them back under the same keys.
 */
#include "app/desktop/remembered_window.h"

#include "platform/prefs/pref_store.h"

namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";

}  // namespace

std::optional<engine::WindowRect> RememberedWindowPlace() {
  const engine::PrefStore& store = engine::Prefs::Current();
  const std::optional<int> x = store.GetInt(kX), y = store.GetInt(kY), w = store.GetInt(kWidth), h = store.GetInt(kHeight);
  // One missing number voids the whole place: a stored x, y and width without a height give
  // nothing, not a partial rectangle.
  if (!x || !y || !w || !h) return std::nullopt;
  return engine::WindowRect{*x, *y, *w, *h};
}

void RememberWindowPlace(const engine::WindowRect& place) {
  engine::Prefs::SetInt(kX, place.x);
  engine::Prefs::SetInt(kY, place.y);
  engine::Prefs::SetInt(kWidth, place.width);
  engine::Prefs::SetInt(kHeight, place.height);
}
