#pragma once
// Graphic: the base of widgets that draw something (images, text labels) and can be hit by the
// pointer.
//
// What is drawn is colour × tint, with its alpha multiplied by every canvas group above. The tint
// belongs to whatever drives the widget's state (a button's pressed or disabled look); content
// and game code set the colour.
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

template <class T>
class FieldTableFor;
class RectTransform;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // Whether the pointer can hit this widget (it still draws when it cannot).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // The widget's rectangle transform, or nullptr when its object has a plain one (then it is
  // neither drawn nor hit).
  RectTransform* rectTransform() const;

  static void DescribeFields(FieldTableFor<Graphic>& t);

 protected:
  // Only images, text labels and other concrete widgets exist.
  Graphic() = default;
  explicit Graphic(Color c) : color_(c) {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
};

}  // namespace engine
