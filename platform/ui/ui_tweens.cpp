/*
 * Builds each tween from a getter and a setter that capture the widget by reference.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::Tweens {

// The setter reads y afresh at each step, so changes made to y during the tween are kept.
Tween AnchorPosX(RectTransform& rect, float to, float duration) {
  return To<float>(
      &rect, [&rect] { return rect.anchoredPosition().x; },
      [&rect](const float& x) { rect.SetAnchoredPosition({x, rect.anchoredPosition().y}); }, to, duration);
}

Tween FillAmount(Image& image, float to, float duration) {
  return To<float>(
      &image, [&image] { return image.fillAmount(); }, [&image](const float& v) { image.SetFillAmount(v); }, to,
      duration);
}

}  // namespace engine::Tweens
