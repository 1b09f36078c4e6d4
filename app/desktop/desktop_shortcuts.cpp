#include "app/desktop/desktop_shortcuts.h"

#include "gameplay/game_play.h"

bool ApplyShortcut(const engine::KeyStroke& key) {
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return false;
  switch (key.key) {
    case engine::Key::Z:
      if (!key.ctrl) return false;
      game->Undo();
      return true;
    case engine::Key::R:
      if (key.ctrl) return false;
      game->ResetCount += 1;
      game->ResetGame(false);
      game->EnterGameState();
      return true;
    case engine::Key::Enter:
      if (game->GameState != GameState::Result) return false;
      game->NextLevel();
      return true;
    case engine::Key::F11:  // the window's, not the game's
    case engine::Key::Other:
      return false;
  }
  return false;
}
