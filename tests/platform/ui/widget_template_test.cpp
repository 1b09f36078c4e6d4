// Widgets as content authors write them: every drawing field of images, text labels and the
// canvas scaler read from a template, and kept by a clone.
#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/content/content_fixture.h"
#include "tests/platform/render/test_png.h"

using namespace engine;

namespace {

class WidgetTemplateTest : public contenttest::ContentTest {};

TEST_F(WidgetTemplateTest, DrawingFieldsAreAuthoredAndCloned) {
  // The template names this picture as "UI/gauge", without the extension, so the file has to exist
  // before the template is loaded.
  Write("UI/gauge.png", std::string(enginetest::PngBytes()));
  Write("UI/Hud.json", R"({"format": "template/1", "root": {"name": "Canvas",
    "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"screenMatchMode": "Expand"}}],
    "children": [
      {"name": "Bar", "transform": {"type": "RectTransform"}, "components": [{"type": "Image", "fields": {
        "sprite": "UI/gauge", "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false,
        "fillAmount": 0.4, "preserveAspect": true, "color": [1, 0.5, 0]}}]},
      {"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "fields": {
        "text": "LEVEL 3", "fontSize": 56, "alignment": "MiddleCenter", "outlineWidth": 3,
        "outlineColor": [0, 0, 0.2, 0.8], "shadowOffset": [2, -4], "shadowColor": [0, 0, 0, 0.3]}}]}]}})");
  // The checks read the clone and not the template, so a field lost either in loading or in
  // cloning makes them fail.
  GameObject* templ = store().LoadTemplate("UI/Hud");
  // A failed load returns null. The log is printed with the failure because it names the field
  // that was refused.
  ASSERT_NE(templ, nullptr) << NewLog();
  GameObject* live = Instantiate(*templ);

  EXPECT_EQ(live->GetComponent<CanvasScaler>()->screenMatchMode(), ScreenMatchMode::Expand);
  const auto* bar = live->transform().Find("Bar")->gameObject().GetComponent<Image>();
  ASSERT_NE(bar, nullptr);
  // The clone's sprite compares equal to what the store returns for the same path.
  EXPECT_EQ(bar->sprite(), store().Load<Sprite>("UI/gauge"));
  EXPECT_EQ(bar->type(), ImageType::Filled);
  EXPECT_EQ(bar->fillMethod(), FillMethod::Radial360);
  EXPECT_EQ(bar->fillOrigin(), 2);
  EXPECT_FALSE(bar->fillClockwise());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  EXPECT_TRUE(bar->preserveAspect());
  // The template gives three numbers, so alpha falls back to 1.
  EXPECT_EQ(bar->color(), Color(1, 0.5f, 0, 1));
  const auto* label = live->transform().Find("Label")->gameObject().GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "LEVEL 3");
  EXPECT_FLOAT_EQ(label->outlineWidth(), 3);
  // With four numbers the last one is the alpha, here 0.8.
  EXPECT_EQ(label->outlineColor(), Color(0, 0, 0.2f, 0.8f));
  EXPECT_EQ(label->shadowOffset(), Vector2(2, -4));
  EXPECT_EQ(label->shadowColor(), Color(0, 0, 0, 0.3f));

  // Drops the lines logged so far, so that the check at the end sees only what the bad template
  // causes.
  NewLog();
  // "Stretch" is not an accepted value for this field. One bad value refuses the whole template
  // instead of falling back to a default, and the log has to name the field so that an author can
  // find it.
  Write("UI/Bad.json", R"({"format": "template/1", "root": {"name": "Canvas", "components": [
    {"type": "CanvasScaler", "fields": {"screenMatchMode": "Stretch"}}]}})");
  EXPECT_EQ(store().LoadTemplate("UI/Bad"), nullptr);
  EXPECT_THAT(NewLog(), ::testing::HasSubstr("screenMatchMode"));
}

}  // namespace
