// Entry point. Until the game's spine lands, the headless runner plays a small engine demo and
// prints what the engine holds as JSON lines.
#include <cstdio>
#include <optional>
#include <string>

#include "app/desktop/desktop_game.h"
#include "app/game_options.h"
#include "platform/core/engine.h"

namespace {

class Orbit : public engine::Component {
 public:
  void Update() override {
    transform().SetLocalEulerAngles({0, transform().localEulerAngles().y + 90.0f * engine::Time::deltaTime(), 0});
  }
};

class Pulse : public engine::Component {
 public:
  int beats = 0;
  engine::Routine Beat() {
    for (;;) {
      co_await engine::Wait::Seconds(0.5f);
      ++beats;
    }
  }
  void Start() override { StartRoutine(Beat()); }
};

int RunDemo(int frames) {
  engine::Engine e;
  engine::GameObject* hub = engine::GameObject::Create("Hub");
  hub->AddComponent<Orbit>();
  auto* pulse = hub->AddComponent<Pulse>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* arm = engine::GameObject::Create("Arm" + std::to_string(i));
    arm->transform().SetParent(&hub->transform(), false);
    arm->transform().SetLocalPosition({2.0f + i, 0, 0});
  }
  for (int f = 1; f <= frames; ++f) {
    e.Step(1.0 / 60.0);
    if (f % 60 != 0) continue;
    const engine::Vector3 p = hub->transform().GetChild(0)->position();
    std::printf("{\"frame\":%d,\"time\":%.3f,\"objects\":%zu,\"beats\":%d,\"arm0\":[%.3f,%.3f,%.3f]}\n", f,
                engine::Time::time(), e.objectCount(), pulse->beats, p.x, p.y, p.z);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<GameOptions> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "vandrel: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  if (!options->headless) return RunDesktop(*options);
  return RunDemo(240);
}
