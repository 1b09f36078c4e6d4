#pragma once
// Text: a label drawn in its rectangle with one font size, colour and alignment.
//
// Lines break at '\n' and, when wrapping is on, before a word that would cross the right edge (a
// word wider than the whole rectangle is split between characters). Widths come from a measure
// the caller passes: the desktop renderer measures with its font; without one, every character
// is counted as half the font size wide.
//
// So that a label reads over any background, it can have an outline (a rim of outlineWidth canvas
// units round every glyph) and a shadow (a copy of the text offset by shadowOffset canvas units,
// y up), drawn behind it in their own colours; their alpha is multiplied like the text's.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::TextAnchor);

namespace engine {

// Width of a run of UTF-8 text at a font size, in canvas units.
using TextMeasure = std::function<float(std::string_view text, int fontSize)>;
float EstimateTextWidth(std::string_view text, int fontSize);

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width) { outlineWidth_ = width; }
  const Color& outlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& c) { outlineColor_ = c; }
  const Vector2& shadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(Vector2 offset) { shadowOffset_ = offset; }
  const Color& shadowColor() const { return shadowColor_; }
  void SetShadowColor(const Color& c) { shadowColor_ = c; }

  // The lines to draw in a rectangle this wide.
  std::vector<std::string> Lines(float width, const TextMeasure& measure = EstimateTextWidth) const;

  static void DescribeFields(FieldTableFor<Text>& t);

 private:
  std::string text_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float outlineWidth_ = 0;
  Color outlineColor_{0, 0, 0, 0.6f};
  Vector2 shadowOffset_;
  Color shadowColor_{0, 0, 0, 0.4f};
};

}  // namespace engine
