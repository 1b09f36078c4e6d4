#include "app/headless/timing_watch.h"

#include <cmath>

#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/core/strings.h"
#include "platform/physics/collider.h"

namespace levelcheck {

using Vandrel::Game::FootprintOf;

namespace {

// Centres farther apart than this cannot bring two footprints within the margin: the sum of two
// half diagonals of the largest vehicle (the bulldozer's box is 1.4 x 2.3).
constexpr float kFarApart = 2.7f;

}  // namespace

std::string TimingWindow::Describe() const {
  return engine::Concat(what, " pass the same place ", seconds, " s apart (at ", at, " s)");
}

void TimingWatch::Observe(const Vandrel::Game::Level& level, double seconds) {
  for (const auto& v : level.Vehicles)
    if (const auto* box = v ? dynamic_cast<const engine::BoxCollider*>(v->Collider.Get()) : nullptr)
      tracks_[v->gameObject().name()].emplace_back(seconds, FootprintOf(*box));
}

std::optional<TimingWindow> TimingWatch::Window(float margin) const {
  std::optional<TimingWindow> best;
  for (auto a = tracks_.begin(); a != tracks_.end(); ++a)
    for (auto b = std::next(a); b != tracks_.end(); ++b)
      for (const auto& [ta, fa] : a->second)
        for (const auto& [tb, fb] : b->second) {
          const double apart = std::fabs(ta - tb);
          if (best && apart >= best->seconds) continue;
          if (engine::Vector2::Distance(fa.center, fb.center) > kFarApart + margin || Gap(fa, fb) >= margin) continue;
          best = TimingWindow{apart, a->first + " and " + b->first, std::min(ta, tb)};
        }
  return best;
}

}  // namespace levelcheck
