/*
 * Destroys objects after a delay, on an animation event or when disabled. Init and Start each
 * launch a DestroyLater routine that waits and then destroys the object, while the event and
 * disable paths destroy it directly if their flag is set. AutoDesactive has no Start, so its timer
 * runs only once Init is called.
 */
#include "presentation/auto_desactive.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

using namespace engine;

ENGINE_COMPONENT(AutoDesactive, "AutoDesactive") {
  t.Field("Delay", &AutoDesactive::Delay);
  t.Field("IgnoreTimeScale", &AutoDesactive::IgnoreTimeScale);
  t.Field("DismissByAnimEvent", &AutoDesactive::DismissByAnimEvent);
  t.Field("DismissWhenInvisible", &AutoDesactive::DismissWhenInvisible);
  // Clip events carry no argument here; the argument of the finished events is unused anyway.
  t.Handler("OnAnimationPlayFinished", +[](AutoDesactive& a) { a.OnAnimationPlayFinished(0); });
  // The unary plus turns the captureless lambda into a plain function pointer.
  t.Handler("OnAnimationPlayFinished2", +[](AutoDesactive& a) { a.OnAnimationPlayFinished2({}); });
}

ENGINE_COMPONENT(AutoDestroy, "AutoDestroy") { t.Field("delay", &AutoDestroy::delay); }

ENGINE_COMPONENT(AnimationEvent, "AnimationEvent") { t.Handler("OnAnimFinished", &AnimationEvent::OnAnimFinished); }

void AutoDesactive::Init() { StartRoutine(DestroyLater()); }

Routine AutoDesactive::DestroyLater() {
  // The clock is chosen once, so changing the flag during the wait has no effect.
  if (IgnoreTimeScale) {
    co_await Wait::RealSeconds(Delay);
  } else {
    co_await Wait::Seconds(Delay);
  }
  Destroy(&gameObject());
}

void AutoDesactive::OnAnimationPlayFinished(int /*animId*/) {
  if (DismissByAnimEvent) Destroy(&gameObject());
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string& /*animId*/) {
  if (DismissByAnimEvent) Destroy(&gameObject());
}

void AutoDesactive::OnDisable() {
  if (DismissWhenInvisible) Destroy(&gameObject());
}

void AutoDestroy::Start() { StartRoutine(DestroyLater()); }

Routine AutoDestroy::DestroyLater() {
  co_await Wait::Seconds(delay);
  Destroy(&gameObject());
}
