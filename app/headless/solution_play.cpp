#include "app/headless/solution_play.h"

#include <set>

#include "app/headless/runner.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/core/engine.h"
#include "platform/core/strings.h"

namespace headless {
namespace {

constexpr int kReadyTimeoutFrames = 600;

// Where the vehicle's start marker is, the point every drag begins on.
std::optional<engine::Vector2> StartPointOf(const Vandrel::Game::Vehicle& v) {
  for (const auto& s : GamePlay::Instance->Level->StartLines)
    if (s && s->Vehicle.Get() == &v) return engine::Vector2{s->transform().position().x, s->transform().position().z};
  return std::nullopt;
}

// Stopped before the end of its route: only a crash does that.
bool Crashed(const Vandrel::Game::Vehicle& v) { return !v.Moving && !v.MovingBack && !v.IsMoveEnd(); }

double Now() { return engine::Engine::Current().time().time; }

}  // namespace

bool WaitUntilReady(Runner& runner) {
  auto ready = [] { return GamePlay::Instance && GamePlay::Instance->IsStageReady() && GamePlay::Instance->Level; };
  for (int i = 0; i < kReadyTimeoutFrames && !ready(); ++i) runner.Frames(1);
  return ready();
}

std::optional<PlayOutcome> PlaySolution(Runner& runner, const std::vector<LevelFile::SolutionDrag>& drags,
                                        double timeoutSeconds, std::string& error, const PlayHooks& hooks) {
  for (size_t i = 0; i < drags.size(); ++i) {
    const LevelFile::SolutionDrag& drag = drags[i];
    Vandrel::Game::Vehicle* vehicle = runner.FindVehicle(drag.id);
    const std::optional<engine::Vector2> start = vehicle ? StartPointOf(*vehicle) : std::nullopt;
    if (!start) {
      error = engine::Concat("member \"solution[", i, "].id\": \"", drag.id, "\" is not an active vehicle of the level");
      return std::nullopt;
    }
    runner.DragAlong(*start, drag.path);
    if (hooks.afterDrag) hooks.afterDrag(drag);
  }

  GamePlay& game = *GamePlay::Instance;
  std::set<const Vandrel::Game::Vehicle*> running;
  for (const auto& v : game.Level->Vehicles)
    if (v && v->Moving) running.insert(v.Get());
  PlayOutcome outcome;
  const double started = Now();
  while (true) {
    if (game.GameState == GameState::Result) {
      outcome.solved = true;
      break;
    }
    for (const auto* v : running) outcome.crashed = outcome.crashed || Crashed(*v);
    if (outcome.crashed) {
      outcome.reason = "a vehicle crashed";
      break;
    }
    bool allOver = !running.empty();
    for (const auto* v : running) allOver = allOver && v->IsMoveEnd();
    if (allOver) {
      runner.Frames(2);  // the last car may park on the frame its run ends
      outcome.solved = game.GameState == GameState::Result;
      if (!outcome.solved) outcome.reason = "every run ended and a car is not in its goal";
      break;
    }
    if (Now() - started > timeoutSeconds) {
      outcome.reason = "the runs did not end in time";
      break;
    }
    if (hooks.eachFrame) hooks.eachFrame(Now() - started);
    runner.Frames(1);
  }
  outcome.seconds = Now() - started;
  return outcome;
}

}  // namespace headless
