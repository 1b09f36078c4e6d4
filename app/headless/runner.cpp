/*
 * Plays a parsed script against a game session, frame by frame. RunHeadless loads the script,
 * starts the session with PrepareForScript as its setup hook, waits until the session is ready and
 * then hands the steps to Runner::Run. Touch and drag steps queue pointer events and then run
 * frames, while calls, clicks and keys act in a callback given to the session's frame. The last
 * screen point is shared between steps, so a release without a point depends on the touch before
 * it.
 */
#include "app/headless/runner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "app/ad_network_setup.h"
#include "app/game_keys.h"
#include "app/headless/runner_operations.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/device/recording_vibration_device.h"
#include "platform/device/vibration.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/event_system.h"

namespace headless {

Runner::Runner(GameSession& session, double dt, std::function<void(const engine::Json&)> out)
    : session_(session), dt_(dt), out_(std::move(out)) {
  auto haptics = std::make_unique<engine::RecordingVibrationDevice>();
  // The raw pointer has to be taken before the move, which leaves the local empty; it stays valid
  // only as long as the engine keeps this device.
  haptics_ = haptics.get();
  session_.engine().GetModule<engine::Vibration>().SetDevice(std::move(haptics));
}

// The content error is tested before each frame, so a fault met halfway ends the loop early. A
// count of zero or less runs nothing, which drags with one frame per point rely on.
void Runner::Frames(int n) {
  for (int i = 0; i < n && session_.ContentError().empty(); ++i) session_.Frame(dt_);
}

engine::Vector2 Runner::ScreenPointOf(engine::Vector2 ground) const {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the event stays where the finger last was. With one, the vector's second
  // component is used as world z, at height 0.
  if (!camera) return lastPointer_;
  const engine::Vector3 p = camera->WorldToScreenPoint({ground.x, 0, ground.y});
  return {p.x, p.y};
}

// The event is queued before the frame so that this frame can handle it. After a content error
// Frames does nothing, and the event is queued without a frame.
void Runner::Pointer(PointerKind kind, engine::Vector2 screenPoint) {
  lastPointer_ = screenPoint;
  engine::PointerInput& input = engine::PointerInput::Current();
  switch (kind) {
    case PointerKind::Down: input.QueueDown(screenPoint); break;
    case PointerKind::Move: input.QueueMove(screenPoint); break;
    case PointerKind::Up: input.QueueUp(screenPoint); break;
  }
  Frames(1);
}

void Runner::DragAlong(engine::Vector2 start, const std::vector<engine::Vector2>& path) {
  Pointer(PointerKind::Down, ScreenPointOf(start));
  engine::Vector2 from = start;
  for (const engine::Vector2& to : path) {
    const float length = engine::Vector2::Distance(from, to);
    // A stretch of 0.4 gives ceil(0.4 / 0.15) = 3 moves of about 0.133 each. The minimum of 1
    // keeps a repeated point as one move and avoids dividing by zero in the loop below.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kDragStep)));
    for (int i = 1; i <= steps; ++i)
      Pointer(PointerKind::Move, ScreenPointOf(engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps)));
    from = to;
  }
  // The release reuses the last screen point sent instead of projecting again; with an empty path
  // that is the press point.
  Pointer(PointerKind::Up, lastPointer_);
}

bool Runner::Call(const std::string& op) {
  // The name is looked up before the frame, so an unknown one costs no game time. A missing
  // controller is noticed inside the frame, which therefore still runs.
  const RunnerOperation* operation = FindRunnerOperation(op);
  if (!operation) {
    engine::Debug::LogWarning("runner: there is no operation " + op);
    return false;
  }
  bool called = false;
  session_.Frame(dt_, [&] {
    GamePlay* g = GamePlay::Instance.Get();
    if (!g) {
      engine::Debug::LogWarning("runner: no game controller to call " + op + " on");
      return;
    }
    operation->call(*g);
    called = true;
  });
  return called;
}

bool Runner::Click(const std::string& objectName, std::string& error) {
  // The callback overwrites this during the frame; the outcome is turned into text only
  // afterwards, and a successful click leaves the error as it was.
  engine::ClickResult result = engine::ClickResult::NotFound;
  session_.Frame(dt_, [&] { result = engine::EventSystem::Current().ClickButton(objectName); });
  switch (result) {
    case engine::ClickResult::Clicked: return true;
    case engine::ClickResult::NotInteractable: error = "the button \"" + objectName + "\" is not interactable"; break;
    case engine::ClickResult::Blocked: error = "the button \"" + objectName + "\" is covered by something else"; break;
    case engine::ClickResult::NotFound: error = "no active button named \"" + objectName + "\""; break;
  }
  return false;
}

void Runner::PrintSnapshot(const std::string& label) {
  const engine::Json snap = MakeSnapshot(label, marks_, haptics_);
  if (out_) {
    out_(snap);
  } else {
    std::cout << snap.dump() << "\n" << std::flush;
  }
}

Vandrel::Game::Vehicle* Runner::FindVehicle(const std::string& id) const {
  GamePlay* g = GamePlay::Instance.Get();
  if (!g || !g->Level) return nullptr;
  for (const auto& v : g->Level->Vehicles)
    if (v && v->gameObject().name() == id) return v.Get();
  return nullptr;
}

bool Runner::Run(const Script& script, std::string& error) {
  for (size_t i = 0; i < script.steps.size(); ++i) {
    // Frames stops quietly on bad content, so this test is what turns an earlier step's fault into
    // a failure. The same test after the loop covers the last step.
    if (error = session_.ContentError(); !error.empty()) return false;
    const Step& step = script.steps[i];
    if (const auto* run = std::get_if<RunFrames>(&step)) {
      Frames(run->frames);
    } else if (const auto* t = std::get_if<Touch>(&step)) {
      // A touch without a point uses the last pointer position, a screen point is taken as it is,
      // and a ground point is projected through the camera now.
      Pointer(t->kind, !t->hasPoint ? lastPointer_ : t->screen ? t->point : ScreenPointOf(t->point));
    } else if (const auto* d = std::get_if<Drag>(&step)) {
      for (size_t k = 0; k < d->points.size(); ++k) {
        Pointer(k == 0 ? PointerKind::Down : PointerKind::Move, ScreenPointOf(d->points[k]));
        // Pointer has already run one frame for this point. With 3 frames per point 2 are added
        // here, so 4 points take 12 frames and the release one more.
        Frames(d->framesPerPoint - 1);
      }
      Pointer(PointerKind::Up, lastPointer_);
    } else if (const auto* c = std::get_if<headless::Call>(&step)) {
      Call(c->operation);
    } else if (const auto* k = std::get_if<headless::Click>(&step)) {
      if (!Click(k->objectName, error)) {
        error = engine::MemberError("steps[" + std::to_string(i) + "].click", error);
        return false;
      }
    } else if (const auto* key = std::get_if<KeyPress>(&step)) {
      // The key name is dereferenced unchecked because ParseScript refuses unknown names; a Script
      // built in another way must keep to that.
      session_.Frame(dt_, [&] { PressGameKey(*GameKeyNamed(key->name)); });
    } else if (const auto* s = std::get_if<Snapshot>(&step)) {
      PrintSnapshot(s->label);
    } else if (const auto* a = std::get_if<AdSettings>(&step)) {
      adsetup::ApplyAdSettings(*a->settings, false);
    }
  }
  error = session_.ContentError();
  return error.empty();
}

void PrepareForScript(const Script& script) {
  script.services.Install();
  for (const PrefValue& p : script.prefs) {
    if (const int* i = std::get_if<int>(&p.value)) {
      engine::Prefs::SetInt(p.key, *i);
    } else {
      engine::Prefs::SetString(p.key, std::get<std::string>(p.value));
    }
  }
  // Placements the script names get a unit before the facade reads the parameter set.
  for (const Step& step : script.steps)
    if (const auto* a = std::get_if<AdSettings>(&step)) adsetup::GiveUnitsToPlacementsIn(*a->settings);
  if (script.ads) adsetup::ApplyAdSettings(*script.ads, true);
}

int RunHeadless(const GameOptions& options) {
  if (options.solve) return RunSolve(options);
  const double dt = 1.0 / options.fps;
  std::optional<Script> script;
  if (options.script) {
    std::string error;
    // Reading the script before the session exists means a malformed file ends the run without
    // starting the game.
    script = LoadScriptFile(*options.script, dt, error);
    if (!script) {
      std::cerr << "vandrel: " << error << "\n";
      return 2;
    }
  }
  GameSession session(options);
  std::string error;
  const bool started = session.Start(error, [&] {
    if (script) PrepareForScript(*script);
  });
  if (!started) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  // A loaded script always carries its own frame time, with the one from --fps already filled in
  // where the file gave none. At 50 fps that is 0.02 s.
  Runner runner(session, script ? script->dt : dt);
  if (!session.RunUntilReady(runner.dt())) {
    std::cerr << "vandrel: " << session.NotReadyError() << "\n";
    return 2;
  }
  if (!script) {
    // One frame runs before the snapshot, and content that fails in that frame is reported instead
    // of printed.
    runner.Frames(1);
    if (error = session.ContentError(); !error.empty()) {
      std::cerr << "vandrel: " << error << "\n";
      return 2;
    }
    runner.PrintSnapshot("start");
    return 0;
  }
  if (!runner.Run(*script, error)) {
    // Content that cannot be played is named as itself, not as the script's fault.
    const std::string content = session.ContentError();
    std::cerr << "vandrel: " << (content.empty() ? options.script->string() + ": " + error : content) << "\n";
    return 2;
  }
  return 0;
}

}  // namespace headless
