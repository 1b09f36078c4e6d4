// Frames of effects and animated objects: particle systems at a steady count, and animators
// moving transforms and colours.
#include <benchmark/benchmark.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace {

// Simulated seconds passed to each Step, fixed so that the work per frame does not depend on how
// fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// state.range(0) systems of about state.range(1) live particles each, with gravity, drag, colour
// and size over their lifetime.
void BM_ParticleFrame(benchmark::State& state) {
  Engine e;
  const int perSystem = static_cast<int>(state.range(1));
  for (int i = 0; i < state.range(0); ++i) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->startLifetime = {0.8f, 1.2f};
    // With lifetimes between 0.8 and 1.2 s, a rate of 200 a second settles at about 200 alive.
    ps->rateOverTime = static_cast<float>(perSystem);  // × 1 s mean lifetime
    // At 200 a second and 1.2 s at the longest, about 240 can be alive, so a cap of 400 does not
    // cut the steady count.
    ps->maxParticles = perSystem * 2;
    ps->gravityModifier = 0.5f;
    ps->drag = 0.2f;
    ps->shape = ParticleShape::Sphere;
    // Odd systems simulate in world space and even ones in local space, so the figure covers both.
    ps->simulationSpace = i % 2 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
    ps->endColor = Color(1, 1, 1, 0);
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
  }
  // 120 steps are 2 simulated seconds, longer than the longest lifetime, so births and deaths
  // balance before timing starts.
  for (int i = 0; i < 120; ++i) e.Step(kFrame);  // reach the steady count
  for (auto _ : state) e.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_ParticleFrame)->Args({10, 200})->Args({40, 200})->Unit(benchmark::kMicrosecond);

void BM_AnimatorFrame(benchmark::State& state) {
  Engine e;
  std::string error;
  // Parsed once and shared by the animators below. The clip is inline, and the callback answers
  // null to whatever it is asked.
  const auto controller = ParseAnimatorControllerFile("bench.controller.json", R"({"format": "animator/1",
      "layers": [{"states": [{"name": "Idle", "clip": {"loop": true, "length": 1, "curves": [
        {"property": "localPosition.y", "keys": [[0, 0], [0.5, 0.3], [1, 0]]},
        {"property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]]},
        {"path": "Icon", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1], [0.5, 0.2], [1, 1]]}]}}]}]})",
      [](const std::string&) { return nullptr; }, error);
  if (!controller) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* coin = GameObject::Create("coin");
    // The name must match the "path" of the third curve, and the sprite renderer added below holds
    // the colour that curve moves.
    GameObject* icon = GameObject::Create("Icon");
    icon->transform().SetParent(&coin->transform());
    icon->AddComponent<SpriteRenderer>();
    coin->AddComponent<Animator>()->controller = controller;
  }
  for (int i = 0; i < 10; ++i) e.Step(kFrame);
  for (auto _ : state) e.Step(kFrame);
  // Items are animated coins, not curves: 200 a frame, each with three curves.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
