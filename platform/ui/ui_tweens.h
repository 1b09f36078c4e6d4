#pragma once
// Tweens of widget values: a rectangle's anchored x and an image's fill amount.
#include "platform/tween/tween.h"

namespace engine {

class Image;
class RectTransform;

namespace Tweens {
Tween AnchorPosX(RectTransform& rect, float to, float duration);
Tween FillAmount(Image& image, float to, float duration);
}  // namespace Tweens

}  // namespace engine
