/*
 * Runs particle systems through the engine in fixed steps of 0.1 s and checks how many particles
 * live, where they are and whether the system still plays. A system starts playing as soon as it
 * is added to a live object, but emits when frames pass; a test therefore sets its fields before
 * the first frame, or stops the system, changes them and plays it again. Most expected counts
 * follow from the number of frames, the rate or burst size, and the lifetime.
 */
#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_world.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A step of 0.1 has no exact binary form. Lifetimes, delays and cycles such as 0.25 and 0.35 fall
// between two frames, so rounding cannot shift an event into the next one.
constexpr double kFrame = 0.1;

class ParticleTest : public EngineTest {
 protected:
  // A system that emits one burst of `count` particles living `lifetime` seconds, and nothing else.
  ParticleSystem* Burst(int count, float lifetime, const char* name = "fx") {
    // The system is already playing when this returns, yet the fields set below still take effect,
    // because nothing is emitted until a frame passes.
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    // Equal ends of the range leave nothing to chance, so the whole burst dies in the same frame.
    ps->startLifetime = {lifetime, lifetime};
    ps->startSpeed = {0, 0};
    ps->looping = false;
    ps->duration = 1;
    return ps;
  }
  // Hides the base class's Frames, which is why the call has to name the base.
  void Frames(int n) { EngineTest::Frames(n, kFrame); }
};

TEST_F(ParticleTest, PlaysOnWakeThenDiesOutAndStops) {
  ParticleSystem* ps = Burst(5, 0.35f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);  // emission happens as time passes
  // Adding the system brought its renderer along; the test did not add one.
  EXPECT_NE(ps->GetComponent<ParticleSystemRenderer>(), nullptr);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(3);  // 0.3 s old: still alive
  EXPECT_EQ(ps->particleCount(), 5);
  // The particles are now 0.4 s old and past their 0.35 s.
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // the one-shot cycle of 1 s is not over yet
  // This makes 11 frames, 1.1 s in all, one more than the 1 s cycle needs.
  Frames(6);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LifetimeRunsOnScaledTimeUnlessToldOtherwise) {
  ParticleSystem* scaled = Burst(3, 0.25f, "scaled");
  ParticleSystem* real = Burst(3, 0.25f, "real");
  real->useUnscaledTime = true;
  // One frame at normal speed lets both systems emit before time is stopped.
  Frames(1);
  Time::SetTimeScale(0);
  // The unscaled particles age by 0.5 s, twice their lifetime, while the scaled ones do not age at
  // all.
  Frames(5);
  EXPECT_EQ(scaled->particleCount(), 3);  // paused
  EXPECT_EQ(real->particleCount(), 0);
  Time::SetTimeScale(0.5f);
  Frames(4);  // 0.2 s of game time since emission
  EXPECT_EQ(scaled->particleCount(), 3);
  // At half speed a frame is worth 0.05 s, so the scaled particles reach 0.3 s and pass 0.25 s.
  Frames(2);
  EXPECT_EQ(scaled->particleCount(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutClearRemovesThem) {
  ParticleSystem* ps = GameObject::Create("gravel")->AddComponent<ParticleSystem>();
  // 20 a second at 0.1 s a frame is 2 particles a frame, so 5 frames give 10; the oldest are then
  // at most 0.4 to 0.5 s old in frame terms and still counted.
  ps->rateOverTime = 20;
  ps->startLifetime = {0.45f, 0.45f};
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // Seven frames in, the pairs from the first two frames are about 0.6 and 0.5 s old, past 0.45 s;
  // the other three pairs remain.
  Frames(2);
  EXPECT_EQ(ps->particleCount(), 6);  // no new ones; those of the first two frames died
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 2);
  ps->Play();  // already playing: nothing restarts
  // A restart would have set the time back to 0.
  EXPECT_NEAR(ps->time(), 0.1f, 1e-5f);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEachCycle) {
  ParticleSystem* ps = Burst(4, 10);
  ps->looping = true;
  // Bursts now fall at 0, 0.25 and 0.5 s. The particles live for 10 s, so none die during the test
  // and the counts add up.
  ps->duration = 0.25f;
  Frames(1);  // cycle time 0 .. 0.1: the burst at 0
  EXPECT_EQ(ps->particleCount(), 4);
  Frames(2);  // crosses into the second cycle
  EXPECT_EQ(ps->particleCount(), 8);
  ps->maxParticles = 10;
  // The third burst would bring the count to 12; the limit lets in only two of its four.
  Frames(3);
  EXPECT_EQ(ps->particleCount(), 10);  // capped
}

TEST_F(ParticleTest, StartDelayHoldsEmissionBack) {
  ParticleSystem* ps = Burst(2, 10);
  // The system began playing when it was created, so it is stopped first and the delay applies
  // from the Play below. After 0.2 s it still holds; after 0.3 s it is over.
  ps->Stop();
  ps->startDelay = 0.25f;
  ps->Play();
  Frames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleTest, StartColourAndColourOverLifetime) {
  ParticleSystem* ps = Burst(1, 1);
  ps->Stop();
  ps->startColor = Color(1, 0, 0, 1);  // as the route effect takes the car's colour
  ps->endColor = Color(1, 1, 1, 0);
  ps->Play();
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 1);
  // The particle is now 0.5 s into its 1 s life. Red is 1 in both colours and so stays exactly 1,
  // while startColor keeps the value given at emission.
  Frames(5);
  const Particle& p = ps->particles()[0];
  EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);  // half way through its life
  EXPECT_EQ(p.color.r, 1);
}

// A trail that follows a pointer: particles only for the way the object moves while emitting,
// however long it stands still, and nothing for the jump to where it is played from again.
TEST_F(ParticleTest, EmissionOverDistanceCountsOnlyTheWayMovedWhilePlaying) {
  ParticleSystem* ps = Burst(0, 10);
  ps->bursts.clear();
  // Twenty frames outlast the 1 s cycle, so without looping the system would have stopped before
  // the object moves.
  ps->looping = true;
  ps->rateOverDistance = 4;
  ps->simulationSpace = ParticleSimulationSpace::World;
  // Without a radius the particles start exactly at the object, which the position check below
  // relies on.
  ps->shapeRadius = 0;
  Frames(20);
  EXPECT_EQ(ps->particleCount(), 0) << "standing still";
  for (int i = 1; i <= 5; ++i) {
    // Each step is 0.5 units, worth 2 particles at 4 a unit.
    ps->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(ps->particleCount(), 10) << "2.5 units at 4 a unit";
  EXPECT_NEAR(ps->particles().back().position.x, 2.5f, 1e-4f) << "emitted where the object is";
  ps->Stop();
  // The jump is 37.5 units long and would add 150 particles if it were counted.
  ps->transform().SetPosition({-20, 0, 30});
  ps->Play();
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 10) << "the jump while stopped counts for nothing";
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* local = Burst(1, 10, "local");
  ParticleSystem* world = Burst(1, 10, "world");
  world->simulationSpace = ParticleSimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->shape = ParticleShape::Box;
    // A box of no size puts the particle exactly at the object, so the positions can be compared
    // without tolerance.
    ps->boxSize = Vector3::Zero();
    ps->transform().SetPosition({5, 0, 0});
  }
  Frames(1);
  local->transform().SetPosition({9, 0, 0});
  world->transform().SetPosition({9, 0, 0});
  Frames(1);
  // A local particle's position is relative to its object, so it reads zero wherever the object
  // goes.
  EXPECT_EQ(local->particles()[0].position, Vector3::Zero());  // moves with its object
  EXPECT_EQ(world->particles()[0].position, Vector3(5, 0, 0));
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticles) {
  ParticleSystem* ps = Burst(1, 10);
  ps->Stop();
  ps->shape = ParticleShape::Box;
  ps->boxSize = Vector3::Zero();
  ps->startSpeed = {2, 2};
  ps->gravityModifier = 1;
  ps->Play();
  Frames(1);
  Frames(2);
  const Particle& p = ps->particles()[0];
  EXPECT_GT(p.position.y, 0.0f);  // thrown up at 2/s
  // After 0.2 s of gravity the speed is 2 - 9.81 × 0.2, about 0.04; using 0.19 in the bound puts
  // it near 0.14 and leaves room for rounding.
  EXPECT_LT(p.velocity.y, 2.0f - 9.81f * 0.19f);
}

TEST_F(ParticleTest, ChildrenFollowUnlessAskedNotTo) {
  ParticleSystem* root = Burst(1, 10, "root");
  ParticleSystem* child = Burst(1, 10, "child");
  child->transform().SetParent(&root->transform());
  ParticleSystem* grandchild = Burst(1, 10, "grandchild");
  grandchild->transform().SetParent(&child->transform());
  root->Stop();
  EXPECT_FALSE(grandchild->isPlaying());
  // Passing false starts this system alone, leaving its parent and its child stopped.
  child->Play(false);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(root->isPlaying());
  EXPECT_FALSE(grandchild->isPlaying());
  // The child is already playing, but the call still has to reach the grandchild beneath it.
  root->Play();
  EXPECT_TRUE(grandchild->isPlaying());
  Frames(1);
  root->Clear(false);
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 1);
  EXPECT_TRUE(root->IsAlive());  // playing, and so are its children
  root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleTest, SwitchedOffItStopsAndEmptiesAndItsCloneStartsFresh) {
  ParticleSystem* ps = Burst(3, 10);
  Frames(1);
  // Switching off is harsher than Stop: the particles go at once and the system leaves the render
  // world's list.
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(RenderWorld::Current().particleSystems().empty());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());  // plays on waking again

  // Objects in the asset scene serve as templates. The component does not start there, while its
  // clone plays at once and emits into a list of its own.
  GameObject* templ = GameObject::Create("crash", &engine.scenes().AssetScene());
  auto* authored = templ->AddComponent<ParticleSystem>();
  authored->bursts = {{0, 7}};
  authored->rateOverTime = 0;
  EXPECT_FALSE(authored->isPlaying());  // templates never play
  auto* clone = Instantiate(*authored);
  EXPECT_TRUE(clone->isPlaying());
  Frames(1);
  EXPECT_EQ(clone->particleCount(), 7);
  EXPECT_EQ(authored->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  // Every run builds a new system and sets the seed while it is stopped, so Play starts from that
  // seed. Positions are compared exactly, since the same seed must repeat the same arithmetic.
  const auto run = [&](int seed) {
    ParticleSystem* ps = Burst(20, 10);
    ps->Stop();
    ps->randomSeed = seed;
    ps->shape = ParticleShape::Sphere;
    ps->startSpeed = {1, 3};
    ps->Play();
    Frames(1);
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    return out;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST_F(ParticleTest, ShapesEmitWhereTheySay) {
  // Pairs a shape with a test that every particle it emits must pass.
  struct Case {
    ParticleShape shape;
    bool (*inside)(const Particle&);
  };
  const Case cases[] = {
      {ParticleShape::Sphere, [](const Particle& p) { return p.position.Magnitude() <= 2.0001f; }},
      {ParticleShape::Hemisphere,
       [](const Particle& p) { return p.position.Magnitude() <= 2.0001f && p.position.y >= 0 && p.velocity.y >= 0; }},
      {ParticleShape::Cone,
       [](const Particle& p) {
         // From the disc, leaning at most 30 degrees from up.
         return std::fabs(p.position.y) < 1e-5f && Vector3::Angle(p.velocity, Vector3::Up()) <= 30.01f;
       }},
      {ParticleShape::Box,
       [](const Particle& p) { return std::fabs(p.position.x) <= 1 && std::fabs(p.position.z) <= 1 && p.velocity.x == 0; }},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = Burst(200, 10);
    ps->Stop();
    ps->shape = c.shape;
    ps->shapeRadius = 2;
    ps->shapeAngle = 30;
    ps->boxSize = {2, 2, 2};
    ps->startSpeed = {1, 1};
    // Emits at once, though the system is stopped and no frame passes, so the particles are
    // checked as they start, before any movement. The box of size 2 therefore reaches 1 to either
    // side, and the small excess in the limits absorbs rounding.
    ps->Emit(200);
    for (const Particle& p : ps->particles()) ASSERT_TRUE(c.inside(p)) << static_cast<int>(c.shape);
  }
}

}  // namespace
