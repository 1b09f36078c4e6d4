/*
 * Emits, moves and retires the particles of one system. Play starts a cycle; Simulate then ages
 * the existing particles, adds new ones and ends playing once emission is over and the last
 * particle has gone. Rates, bursts and direct Emit calls all create particles through EmitOne, so
 * the cap, seeding and placement are the same for them. playing_ and emitting_ are separate
 * because a one-shot system that has finished emitting still plays until its particles die.
 * OnEnable and OnDisable keep the render world's list of systems up to date.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/scalar.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_world.h"

ENGINE_DEFINE_ENUM(engine::ParticleSimulationSpace, "ParticleSimulationSpace",
                   {{"Local", engine::ParticleSimulationSpace::Local},
                    {"World", engine::ParticleSimulationSpace::World}});
ENGINE_DEFINE_ENUM(engine::ParticleShape, "ParticleShape",
                   {{"Sphere", engine::ParticleShape::Sphere},
                    {"Hemisphere", engine::ParticleShape::Hemisphere},
                    {"Cone", engine::ParticleShape::Cone},
                    {"Box", engine::ParticleShape::Box}});
ENGINE_DEFINE_STRUCT(engine::ParticleRange, "ParticleRange") {
  t.Field("min", &engine::ParticleRange::min);
  t.Field("max", &engine::ParticleRange::max);
}
ENGINE_DEFINE_STRUCT(engine::ParticleBurst, "ParticleBurst") {
  t.Field("time", &engine::ParticleBurst::time);
  t.Field("count", &engine::ParticleBurst::count);
}

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;  // guards against a zero duration

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> all = gameObject().GetComponentsInChildren<ParticleSystem>();
  // Makes sure this system is included and comes first. A repeated entry does no harm: Play skips
  // a system already playing, and stopping or clearing twice changes nothing more.
  if (all.empty() || all.front() != this) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  // A one-shot system whose last particles are still fading counts as playing, so Play does not
  // restart it until they are gone or Stop is called.
  for (ParticleSystem* s : Targets(withChildren))
    if (!s->playing_) s->StartCycle();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : Targets(withChildren)) {
    s->playing_ = false;
    s->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) s->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (s->playing_ || !s->particles_.empty()) return true;
  return false;
}

void ParticleSystem::StartCycle() {
  playing_ = true;
  emitting_ = true;
  // The delay is stored as negative time: a startDelay of 2 starts at -2, and emission begins when
  // time_ reaches 0.
  time_ = -std::max(startDelay, 0.0f);
  pendingEmission_ = 0;
  // Counting distance from here keeps any movement made before Play from producing particles.
  emittedFrom_ = transform().position();
}

void ParticleSystem::Simulate(float dt) {
  // Particles from a direct Emit still have to age while the system is not playing, so only an
  // empty, stopped system is skipped.
  if (dt <= 0 || (!playing_ && particles_.empty())) return;
  // Ageing runs before emission so that particles born in this step are not also advanced by it.
  AdvanceParticles(dt);
  if (emitting_) AdvanceEmission(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AdvanceParticles(float dt) {
  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  // Local particles move in the object's space, so world down is turned into that space; a tilted
  // emitter still drops them straight down.
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // With drag 2 and dt 0.1, a particle keeps 0.8 of its velocity. The floor at 0 stops a large
  // drag * dt from reversing the motion.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  const bool sized = !sizeOverLifetime.keys.empty();
  // The index advances only past a surviving particle: after a removal the same slot holds the
  // former last one, which has not been aged yet.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter: swap out the dead one
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    const float t = p.age / p.lifetime;
    p.color = p.startColor * Color::Lerp(Color::White(), endColor, t);
    p.size = p.startSize * (sized ? sizeOverLifetime.Evaluate(t) : 1.0f);
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float dt) {
  const Vector3 here = transform().position();
  // Movement during the start delay emits nothing, yet emittedFrom_ still follows the object, so
  // that distance is not paid out when the delay ends.
  if (time_ >= 0) pendingEmission_ += std::max(rateOverDistance, 0.0f) * Vector3::Distance(emittedFrom_, here);
  emittedFrom_ = here;
  // With a zero cycle length a looping system would take steps of 0, remaining would never shrink
  // and the loop below would not end.
  const float cycle = std::max(duration, kShortestCycle);
  float remaining = dt;
  // Splits dt at the end of the delay and at cycle ends, so long frames lose no bursts. With a
  // looping duration of 1, time_ at 0 and dt 2.5, the steps are 1, 1 and 0.5, and a burst at time
  // 0 fires three times.
  while (emitting_ && remaining > 0) {
    if (time_ < 0) {  // start delay
      const float wait = std::min(remaining, -time_);
      time_ += wait;
      remaining -= wait;
      continue;
    }
    const float step = std::min(remaining, cycle - time_);
    const float from = time_, to = time_ + step;
    for (const ParticleBurst& burst : bursts)
      if (burst.time >= from && burst.time < to) Emit(burst.count);
    pendingEmission_ += std::max(rateOverTime, 0.0f) * step;
    // Only whole particles are emitted and the fraction is carried over: at a rate of 10, a step
    // of 0.25 gives 2.5, so 2 now and 3 after the next such step.
    const float whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    Emit(static_cast<int>(whole));
    time_ = to;
    remaining -= step;
    if (time_ >= cycle) {
      if (looping) {
        // Restarts at 0 rather than at the negative delay, so startDelay applies only to the first
        // cycle after Play.
        time_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

float ParticleSystem::Pick(const ParticleRange& range) { return random_.Range(range.min, range.max); }

void ParticleSystem::EmitOne() {
  // Particles over the cap are dropped, not postponed: the caller has already taken them off
  // pendingEmission_.
  if (particleCount() >= maxParticles) return;
  // Seeding happens once, at the first particle. Later changes to randomSeed have no effect, and a
  // replay continues the sequence instead of repeating it.
  if (!seeded_) {
    random_.Seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : RenderWorld::Current().NextParticleSeed());
    seeded_ = true;
  }
  Vector3 position, direction = Vector3::Up();
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      Vector3 p;
      // Redraws points of the cube that fall outside the unit sphere, which keeps the spread even,
      // and points too near the centre to give a direction.
      do {
        p = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
      } while (p.SqrMagnitude() > 1.0f || p.SqrMagnitude() < 1e-6f);
      if (shape == ParticleShape::Hemisphere) p.y = std::fabs(p.y);
      position = p * shapeRadius;
      direction = p / p.Magnitude();
      break;
    }
    case ParticleShape::Cone: {
      const float around = random_.Range(0.0f, 2 * kPi);
      const float out = std::sqrt(random_.Value());  // uniform over the disc
      position = {std::cos(around) * out * shapeRadius, 0, std::sin(around) * out * shapeRadius};
      // The lean grows with the distance from the centre: with shapeAngle 25, a particle halfway
      // out leans 12.5 degrees. With a zero radius they all start at one point, so a separate
      // random fraction is used.
      const float lean = Clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad * (shapeRadius > 0 ? out : random_.Value());
      direction = {std::cos(around) * std::sin(lean), std::cos(lean), std::sin(around) * std::sin(lean)};
      break;
    }
    case ParticleShape::Box:
      position = {(random_.Value() - 0.5f) * boxSize.x, (random_.Value() - 0.5f) * boxSize.y,
                  (random_.Value() - 0.5f) * boxSize.z};
      break;
  }
  Particle p;
  // The lower limit keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(Pick(startLifetime), 1e-4f);
  float speed = Pick(startSpeed);
  p.startSize = Pick(startSize);
  if (simulationSpace == ParticleSimulationSpace::World) {
    // The effect keeps its proportions when its object is scaled.
    const Vector3 s = transform().lossyScale();
    // One factor has to serve for size and speed, so the largest axis is taken regardless of sign:
    // a scale of (1, -3, 2) gives 3, and a speed of 5 becomes 15.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    position = transform().TransformPoint(position);
    direction = transform().TransformDirection(direction);
    speed *= scale;
    p.startSize *= scale;
  }
  p.position = position;
  p.velocity = direction * speed;
  p.rotation = Pick(startRotation);
  p.rotationSpeed = Pick(rotationSpeed);
  p.startColor = startColor;
  p.color = startColor;
  // Evaluated here because a new particle can be seen before AdvanceParticles first sets its size.
  p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(0));
  particles_.push_back(p);
}

void ParticleSystem::Awake() {
  if (!GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().particleSystems_.push_back(this);
  // Leaves the children out, as each one follows its own playOnAwake when enabled. This runs at
  // every enable, so a system switched off and on starts afresh.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // The world may already be gone when the component is disabled, so it is looked up and checked
  // instead of taken through Current().
  if (auto* world = Engine::Current().FindModule<RenderWorld>()) RenderWorld::Remove(world->particleSystems_, this);
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

// Only the settings are registered; running state such as the particles, time_ and the generator
// is not.
ENGINE_COMPONENT(ParticleSystem, "ParticleSystem") {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("startDelay", &ParticleSystem::startDelay);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startRotation", &ParticleSystem::startRotation);
  t.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("drag", &ParticleSystem::drag);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("rateOverDistance", &ParticleSystem::rateOverDistance);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("boxSize", &ParticleSystem::boxSize);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

}  // namespace engine
