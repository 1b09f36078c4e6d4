/*
 * Swings the camera by a random yaw that dies away frame by frame, while a white sprite flashes
 * and fades. The public calls set an amplitude and a duration, then start one coroutine; a call
 * made while it runs just changes the shared fields, which the loop reads on its next frame. Start
 * keeps the authored values that ShakeIt goes back to.
 */
#include "gameplay/camera_shake.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace engine;

ENGINE_COMPONENT(CameraShake, "CameraShake") {
  t.Field("Flash", &CameraShake::Flash);
  t.Field("debugMode", &CameraShake::debugMode);
  t.Field("shakeAmount", &CameraShake::shakeAmount);
  t.Field("shakeDuration", &CameraShake::shakeDuration);
  t.Field("smooth", &CameraShake::smooth);
  t.Field("smoothAmount", &CameraShake::smoothAmount);
}

namespace {
constexpr float kFlashFadeSeconds = 0.6f;
constexpr float kDecayPerSecond = 5.5f;
constexpr float kEndDuration = 0.01f;
}  // namespace

void CameraShake::Start() {
  if (debugMode) ShakeCamera();
  defaultShake = shakeAmount;
  defaultDuration = shakeDuration;
  // Shake rebuilds the whole rotation from this pitch, the random yaw and zero roll.
  cameraXRot = transform().eulerAngles().x;
}

void CameraShake::ShakeCamera() {
  // The present values become full strength, so a call during a shake restarts the decay from a
  // fraction of 1.
  startAmount = shakeAmount;
  startDuration = shakeDuration;
  if (!isRunning) StartRoutine(Shake());
}

void CameraShake::ShakeCamera(float amount, float duration) {
  shakeAmount += amount;
  shakeDuration += duration;
  ShakeCamera();
}

void CameraShake::ShakeIt() {
  // Zeroing first makes the adding overload end at exactly the defaults, so repeated calls do not
  // pile up.
  shakeAmount = 0;
  shakeDuration = 0;
  ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::SetFlashActive(bool active) {
  if (Flash) Flash->gameObject().SetActive(active);
}

Routine CameraShake::Shake() {
  isRunning = true;
  if (SpriteRenderer* flash = Flash.Get()) {
    SetFlashActive(true);
    flash->color = Color::White();
    Ref<SpriteRenderer> target(flash);
    Sequence fade = Tweens::CreateSequence();
    fade.Append(Tweens::To<Color>(
        flash, [target] { return target ? target->color : Color::White(); },
        [target](const Color& c) {
          if (target) target->color = c;
        },
        Color(1, 1, 1, 0.5f), kFlashFadeSeconds));
    fade.AppendCallback([this, self = Ref<CameraShake>(this)] {
      Tweens::DelayedCall(0, [this, self] {
        if (self) SetFlashActive(false);
      });
    });
  }
  for (;;) {
    // The decay multiplies, so the duration creeps towards zero and needs a cut-off: with 0.02 s
    // frames the factor is 0.89, and 0.5 drops below 0.01 after 34 frames. The test also keeps the
    // division by startDuration away from zero.
    if (shakeDuration <= kEndDuration) {
      SetFlashActive(false);
      isRunning = false;
      co_return;
    }
    const float dt = Time::deltaTime();
    const float yaw = Random::insideUnitSphere().y * shakeAmount;
    shakePercentage = shakeDuration / startDuration;
    shakeAmount = startAmount * shakePercentage;
    shakeDuration *= 1.0f - Clamp01(dt * kDecayPerSecond);
    const Quaternion target = Quaternion::Euler(cameraXRot, yaw, 0);
    transform().SetLocalRotation(smooth ? Quaternion::Slerp(transform().localRotation(), target, dt * smoothAmount)
                                        : target);
    co_await Wait::NextFrame();
  }
}
