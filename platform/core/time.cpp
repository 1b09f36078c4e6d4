/*
 * Answers time queries from the TimeState of the current engine, looked up afresh on each call.
 * While inFixedTimeStep is set, deltaTime and time switch to the fixed clock, but the unscaled
 * values do not. Nothing here advances the clocks.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedTimeStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedTimeStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedTimeStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0: -1 stops scaled time.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = step; }
uint64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

}  // namespace engine
