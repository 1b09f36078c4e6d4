#pragma once
// Image: a rectangle drawn with a sprite (or, without one, flat) in its colour, whole or in part.
//
// A simple image stretches its sprite over the rectangle; a sliced one keeps the sprite's borders
// at their size and stretches only its middle; a filled image shows only the share fillAmount of its rectangle: a horizontal fill grows from
// the left (origin 0) or the right (origin 1), a vertical fill from the bottom (0) or the top (1),
// a radial fill sweeps round the centre from the bottom (0), right (1), top (2) or left (3), clockwise
// or not. Simple and sliced images show the whole rectangle. With preserveAspect, a simple or
// filled image with a sprite draws in the largest part of its rectangle that has the sprite's
// proportions, placed by the rectangle's pivot.
#include <memory>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::ImageType);
ENGINE_DECLARE_ENUM(engine::FillMethod);

namespace engine {

class Image : public Graphic {
 public:
  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  // Always within 0..1, whatever was set or authored.
  float fillAmount() const;
  void SetFillAmount(float amount);

  // The part of the rectangle that is drawn, as a polygon in fractions of the rectangle (which
  // are also texture coordinates): a fan around its first point for a radial fill, a quad
  // otherwise. Empty when nothing shows.
  std::vector<Vector2> VisibleShape() const;
  // Where the picture is drawn inside `rect` (a rectangle of this image's, in any units): all of
  // it unless the sprite's proportions are preserved.
  Rect DrawnRect(const Rect& rect) const;

  static void DescribeFields(FieldTableFor<Image>& t);

 private:
  std::vector<Vector2> RadialShape(float amount) const;

  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace engine
