/*
 * A settings switch over the user's ColorMarks value. Toggle stores the inverted value first and
 * then redraws through Refresh, which reads the setting back, so the picture shows what was
 * stored.
 */
#include "screens/color_marks_button.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

ENGINE_COMPONENT(ColorMarksButton, "ColorMarksButton") {
  t.Field("img", &ColorMarksButton::img);
  t.Field("onSprite", &ColorMarksButton::onSprite);
  t.Field("offSprite", &ColorMarksButton::offSprite);
}

void ColorMarksButton::Refresh() { ShowOn(GGame::Game::User().ColorMarks.Value()); }

void ColorMarksButton::Toggle() {
  BoolAttrValue& marks = GGame::Game::User().ColorMarks;
  marks.SetValue(!marks.Value());
  Refresh();
}
