#pragma once
// ParticleSystem: a simple emitter for effects, simulated every frame in the Animation phase
// with scaled time (unscaled when `useUnscaledTime`), so a paused game pauses its effects.
//
// A cycle lasts `duration` seconds after `startDelay`; within it particles are emitted at
// `rateOverTime` per second, `rateOverDistance` per unit the object moves in the world (so a trail
// that follows a pointer is still when the pointer is), plus the `bursts` (each fires once per
// cycle when the cycle's time reaches it). A looping system starts the next cycle; another stops emitting after one, and
// stops playing once its last particle has died.
//
// Shapes emit around the object's local up axis (+y): Sphere (from inside the sphere, outward),
// Hemisphere (its upper half), Cone (from a disc of `shapeRadius` in the x-z plane, within
// `shapeAngle` degrees of up, leaning outward the farther from the centre), Box (from inside
// `boxSize`, straight up).
//
// Particles of a Local system are kept in the object's local space, so they move, turn and
// scale with it; those of a World system are placed in the world when emitted and stay there.
// Positions and sizes are in that space.
//
// The system is drawn by the ParticleSystemRenderer on the same object (one is added when the
// system wakes without one).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/vector.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;     // current colour
  float size = 1;  // current size
  float rotation = 0;         // degrees about the view axis
  float rotationSpeed = 0;    // degrees per second
  float age = 0;
  float lifetime = 1;
  Color startColor;
  float startSize = 1;
};

class ParticleSystem : public Component {
 public:
  // Main settings.
  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  ParticleRange startLifetime{5, 5};
  ParticleRange startSpeed{5, 5};
  ParticleRange startSize{1, 1};
  ParticleRange startRotation{0, 0};
  ParticleRange rotationSpeed{0, 0};
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 units/s² downward
  float drag = 0;             // fraction of speed lost per second
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  int randomSeed = 0;  // 0: a seed of its own
  // Emission.
  float rateOverTime = 10;
  float rateOverDistance = 0;  // a jump to where Play is called from counts for nothing
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;
  Vector3 boxSize{1, 1, 1};
  // Over the lifetime: the colour goes from startColor to startColor × endColor, and the size
  // is startSize × sizeOverLifetime(age / lifetime) (1 when the curve has no keys).
  Color endColor = Color::White();
  AnimationCurve sizeOverLifetime;

  // With children: also the systems of the active descendants.
  // Play: starts a new cycle unless already playing (particles still alive are kept).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the particles; playing goes on.
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing or still showing particles.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle (negative during the start delay).
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (the render world calls this each frame).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void StartCycle();
  void AdvanceParticles(float dt);
  void AdvanceEmission(float dt);
  void EmitOne();
  float Pick(const ParticleRange& range);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float pendingEmission_ = 0;  // fraction of a particle carried to the next frame
  Vector3 emittedFrom_;         // world position distance emission last counted from
  bool seeded_ = false;
  RandomGenerator random_;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::ParticleSimulationSpace);
ENGINE_DECLARE_ENUM(engine::ParticleShape);
ENGINE_DECLARE_STRUCT(engine::ParticleRange);
ENGINE_DECLARE_STRUCT(engine::ParticleBurst);
