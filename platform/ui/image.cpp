/*
 * Works out which part of an image shows and where the picture sits in its rectangle. VisibleShape
 * gives a polygon in fractions of the rectangle, with radial fills built by RadialShape, while
 * DrawnRect separately fits the sprite's proportions.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/math/scalar.h"
#include "platform/ui/rect_transform.h"

ENGINE_DEFINE_ENUM(engine::ImageType, "ImageType",
                   {{"Simple", engine::ImageType::Simple},
                    {"Sliced", engine::ImageType::Sliced},
                    {"Filled", engine::ImageType::Filled}});
ENGINE_DEFINE_ENUM(engine::FillMethod, "FillMethod",
                   {{"Horizontal", engine::FillMethod::Horizontal},
                    {"Vertical", engine::FillMethod::Vertical},
                    {"Radial360", engine::FillMethod::Radial360}});

namespace engine {
namespace {

std::vector<Vector2> Quad(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Where a ray from the centre at this angle (degrees, counter-clockwise from +x) leaves the unit square.
Vector2 SquareEdgePoint(float degrees) {
  const float dx = std::cos(degrees * kDeg2Rad), dy = std::sin(degrees * kDeg2Rad);
  // Stretches the direction until its longer component is 0.5: 0 degrees gives (1, 0.5), and 45
  // degrees gives the corner (1, 1).
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

// Clamped on reading too, because the field table exposes the raw member.
float Image::fillAmount() const { return Clamp01(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

std::vector<Vector2> Image::VisibleShape() const {
  if (type_ != ImageType::Filled) return Quad(0, 0, 1, 1);
  const float f = fillAmount();
  if (f <= 0) return {};
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // Example: a fill of 0.25 covers x 0 to 0.25, or 0.75 to 1 with origin 1. Any origin other
      // than 1 counts as 0.
      return fillOrigin_ == 1 ? Quad(1 - f, 0, 1, 1) : Quad(0, 0, f, 1);
    case FillMethod::Vertical:
      return fillOrigin_ == 1 ? Quad(0, 1 - f, 1, 1) : Quad(0, 0, 1, f);
    case FillMethod::Radial360:
      return RadialShape(f);
  }
  return {};
}

Rect Image::DrawnRect(const Rect& rect) const {
  if (!preserveAspect_ || type_ == ImageType::Sliced || !sprite_ || sprite_->rect.width <= 0 ||
      sprite_->rect.height <= 0 || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float aspect = sprite_->rect.width / sprite_->rect.height;
  const Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
  Rect out = rect;
  // The rectangle is too wide for the sprite, so the width shrinks: a square sprite in 200x100
  // draws 100 wide, and pivot x 0.5 shifts it by 50.
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x += (rect.width - out.width) * pivot.x;
  } else {
    out.height = rect.width / aspect;
    out.y += (rect.height - out.height) * pivot.y;
  }
  return out;
}

std::vector<Vector2> Image::RadialShape(float amount) const {
  static constexpr float kOriginAngle[4] = {270, 0, 90, 180};  // bottom, right, top, left
  // The clamp keeps an authored origin inside the table.
  const float start = kOriginAngle[Clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise sweep is negative.
  const float sweep = 360 * amount * (fillClockwise_ ? -1 : 1);
  const float end = start + sweep;
  std::vector<Vector2> shape{{0.5f, 0.5f}, SquareEdgePoint(start)};
  // The square's corners (at 45 + 90k degrees) that the sweep passes, in sweep order.
  if (sweep > 0) {
    // Starts at the first corner beyond start: from 270 that is 315 here, and 225 in the clockwise
    // loop below.
    for (float c = std::floor((start - 45) / 90) * 90 + 135; c < end; c += 90) shape.push_back(SquareEdgePoint(c));
  } else {
    for (float c = std::ceil((start - 45) / 90) * 90 - 45; c > end; c -= 90) shape.push_back(SquareEdgePoint(c));
  }
  // The loops stop short of end, so a corner lying exactly there is added once. Half a clockwise
  // fill from 270 gives edge points at 270, 225, 135 and 90.
  shape.push_back(SquareEdgePoint(end));
  return shape;
}

void Image::DescribeFields(FieldTableFor<Image>& t) {
  t.Field("sprite", &Image::sprite_);
  t.Field("type", &Image::type_);
  t.Field("preserveAspect", &Image::preserveAspect_);
  t.Field("fillMethod", &Image::fillMethod_);
  t.Field("fillOrigin", &Image::fillOrigin_);
  t.Field("fillClockwise", &Image::fillClockwise_);
  t.Field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine

ENGINE_COMPONENT_DERIVED(engine::Image, engine::Graphic, "Image") { engine::Image::DescribeFields(t); }
