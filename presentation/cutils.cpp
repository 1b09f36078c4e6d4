/*
 * Sets the opacity of images and sprites and fades canvas groups over time. FadeIn and FadeOut do
 * the same thing: the target alpha alone decides the direction. Fade holds the group through a Ref
 * and checks it again after each wait, since it may be destroyed between frames.
 */
#include "presentation/cutils.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

using namespace engine;

void CUtils::SetOpacity(Image& image, float opacity) { image.SetAlpha(opacity); }

void CUtils::SetOpacity(SpriteRenderer& sprite, float opacity) { sprite.color.a = opacity; }

void CUtils::SetSpriteOpacityWithChildren(GameObject* object, float opacity) {
  if (!object) return;
  if (auto* own = object->GetComponent<SpriteRenderer>()) SetOpacity(*own, opacity);
  Transform& t = object->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* sprite = t.GetChild(i)->gameObject().GetComponent<SpriteRenderer>()) SetOpacity(*sprite, opacity);
}

Routine CUtils::FadeIn(CanvasGroup& group, float alpha, float duration) { return Fade(&group, alpha, duration); }

Routine CUtils::FadeOut(CanvasGroup& group, float alpha, float duration) { return Fade(&group, alpha, duration); }

Routine CUtils::Fade(Ref<CanvasGroup> group, float alpha, float duration) {
  if (!group) co_return;
  const float start = group->alpha();
  float elapsed = 0;
  for (;;) {
    co_await Wait::EndOfFrame();
    if (!group) co_return;
    // From 0 to 1 over 0.1 s with 0.04 s frames, alpha goes 0.4, 0.8, 1, and the next frame ends
    // the routine. A duration of 0 skips the division.
    if (elapsed < duration) {
      elapsed += Time::deltaTime();
      group->SetAlpha(start + Clamp01(elapsed / duration) * (alpha - start));
    } else {
      group->SetAlpha(alpha);
      co_return;
    }
  }
}
