/*
 * Plays a list of drags through the runner, then steps frames until the outcome is known. Every
 * drag is played before any waiting starts, and the vehicles moving after the last one are
 * watched. The controller's Result state decides success; a drag with no usable vehicle gives an
 * error and no outcome.
 */
#include "app/headless/solution_play.h"

#include "app/headless/runner.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"

namespace headless {
namespace {

using Vandrel::Game::Vehicle;

// Drops the height: (1, 5, 2) becomes (1, 2).
engine::Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

// Where the vehicle's start marker is, the point every drag begins on.
std::optional<engine::Vector2> StartPointOf(const Vehicle& v) {
  if (Vandrel::Game::Level* level = LevelInPlay())
    for (const auto& s : level->StartLines)
      if (s && s->Vehicle.Get() == &v) return Ground(s->transform().position());
  return std::nullopt;
}

// Stopped before the end of its route: only a crash does that.
bool Crashed(const Vehicle& v) { return !v.Moving && !v.MovingBack && !v.IsMoveEnd(); }
bool Passed() { return GamePlay::Instance && GamePlay::Instance->GameState == GameState::Result; }
double Now() { return engine::Engine::Current().time().time; }

}  // namespace

Vandrel::Game::Level* LevelInPlay() {
  GamePlay* game = GamePlay::Instance.Get();
  return game ? game->Level.Get() : nullptr;
}

std::optional<PlayOutcome> PlaySolution(Runner& runner, const std::vector<LevelFile::SolutionDrag>& drags,
                                        double timeoutSeconds, std::string& error, const PlayHooks& hooks) {
  for (size_t i = 0; i < drags.size(); ++i) {
    const LevelFile::SolutionDrag& drag = drags[i];
    const Vehicle* vehicle = runner.FindVehicle(drag.id);
    const std::optional<engine::Vector2> start = vehicle ? StartPointOf(*vehicle) : std::nullopt;
    // Reached when no vehicle has the id, or when no start line refers to it. Drags before this
    // one have already been played.
    if (!start) {
      error = engine::MemberError("solution[" + std::to_string(i) + "].id",
                                  "\"" + drag.id + "\" is not an active vehicle of the level");
      return std::nullopt;
    }
    runner.DragAlong(*start, drag.path);
    if (hooks.afterDrag) hooks.afterDrag(drag);
  }

  // The list is fixed here: a vehicle not moving at this point is not watched for a crash or an
  // end.
  std::vector<engine::Ref<Vehicle>> running;
  if (Vandrel::Game::Level* level = LevelInPlay())
    for (const auto& v : level->Vehicles)
      if (v && v->Moving) running.push_back(v);
  const double started = Now();
  PlayOutcome out;
  // Success is tested first, so a level passed on this frame is not then reported as crashed.
  while (!(out.solved = Passed())) {
    // With nothing running this stays false, so the loop waits for a pass or the timeout.
    bool allOver = !running.empty();
    for (const auto& ref : running)
      if (const Vehicle* v = ref.Get()) {
        out.crashed = out.crashed || Crashed(*v);
        // One unfinished vehicle keeps the loop going; a reference that has become null is skipped
        // and holds nothing back.
        allOver = allOver && v->IsMoveEnd();
      }
    if (out.crashed) {
      out.reason = "a vehicle crashed";
      break;
    }
    if (allOver) {
      runner.Frames(2);  // the last car may park on the frame its run ends
      if (!(out.solved = Passed())) out.reason = "every run ended and a car is not in its goal";
      break;
    }
    // Strictly greater: with a limit of 60, exactly 60 seconds still plays another frame.
    if (Now() - started > timeoutSeconds) {
      out.reason = "the runs did not end in time";
      break;
    }
    if (hooks.eachFrame) hooks.eachFrame(Now() - started);
    runner.Frames(1);
  }
  out.seconds = Now() - started;
  return out;
}

}  // namespace headless
