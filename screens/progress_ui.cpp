/*
 * Shows a level number, the one after it and a progress bar, each label being optional.
 * RefreshResultUI fills all of them from the GamePlay controller through SetLevel and
 * SetProgresss, then picks the result text.
 */
#include "screens/progress_ui.h"

#include <string>

#include "gameplay/game_play.h"
#include "platform/core/type_registry.h"
#include "platform/math/scalar.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

ENGINE_COMPONENT(ProgressUI, "ProgressUI") {
  t.Field("CurrLevelNum1", &ProgressUI::CurrLevelNum1);
  t.Field("CurrLevelNum2", &ProgressUI::CurrLevelNum2);
  t.Field("NextLevelNum1", &ProgressUI::NextLevelNum1);
  t.Field("NextLevelNum2", &ProgressUI::NextLevelNum2);
  t.Field("ProgressBar", &ProgressUI::ProgressBar);
  t.Field("ProgressBarRange", &ProgressUI::ProgressBarRange);
  t.Field("CompletedText", &ProgressUI::CompletedText);
  t.Field("CleardText", &ProgressUI::CleardText);
}

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

}  // namespace

void ProgressUI::SetLevel(int lv) {
  // Widened: the largest level number has a next one too.
  const std::string current = std::to_string(lv), next = std::to_string(static_cast<long long>(lv) + 1);
  Show(CurrLevelNum1, current);
  Show(CurrLevelNum2, current);
  Show(NextLevelNum1, next);
  Show(NextLevelNum2, next);
}

void ProgressUI::SetProgresss(float p) {
  const float c = engine::Clamp(p, 0.0f, 1.0f);
  // Maps progress onto the part of the image that is filled: with a range of 0.2 to 0.8, a
  // progress of 0.25 fills 0.35.
  if (ProgressBar) ProgressBar->SetFillAmount(ProgressBarRange.x + c * (ProgressBarRange.y - ProgressBarRange.x));
}

void ProgressUI::RefreshResultUI(bool succ) {
  GamePlay* game = GamePlay::Instance.Get();
  // Without a controller the labels and the bar keep what they showed before.
  if (!game) return;
  SetLevel(game->CurrentLevel());
  SetProgresss(game->Progress());
  SetShown(CleardText, succ);
  SetShown(CompletedText, !succ);
  if (succ) {
    Show(CleardText, "Level " + std::to_string(game->CurrentLevel()) + " cleared!");
  } else {
    // The cast cuts the fraction off, so 0.999 reads as 99% and 100% is not shown early.
    Show(CompletedText, std::to_string(static_cast<int>(game->Progress() * 100)) + "% completed");
  }
}
