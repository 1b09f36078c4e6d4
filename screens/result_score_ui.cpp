/*
 * Copies the score from the game controller and the best score from the stored user data into the
 * texts. Without a running game it leaves everything as it was.
 */
#include "screens/result_score_ui.h"

#include <string>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

ENGINE_COMPONENT(ResultScoreUI, "ResultScoreUI") {
  t.Field("ScoreText", &ResultScoreUI::ScoreText);
  t.Field("NewRecord", &ResultScoreUI::NewRecord);
  t.Field("BestScoreText", &ResultScoreUI::BestScoreText);
}

void ResultScoreUI::Refresh() {
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return;
  if (ScoreText) ScoreText->SetText(std::to_string(game->Score()));
  if (BestScoreText) BestScoreText->SetText("Best score: " + std::to_string(GGame::Game::User().BestScore.Value()));
  // One flag drives both switches in opposite directions, so the best score and the badge never
  // show together.
  if (BestScoreText) BestScoreText->gameObject().SetActive(!game->IsNewRecord);
  if (NewRecord) NewRecord->SetActive(game->IsNewRecord);
}
