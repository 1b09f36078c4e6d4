/*
 * Maps a key stroke to one game shortcut: Z counts only with Ctrl and R only without it, while
 * Enter and Escape work either way.
 */
#include "app/desktop/desktop_shortcuts.h"

#include "app/game_keys.h"

bool ApplyShortcut(const engine::KeyStroke& key) {
  switch (key.key) {
    case engine::Key::Z: return key.ctrl && PressGameKey(GameKey::Undo);
    case engine::Key::R: return !key.ctrl && PressGameKey(GameKey::Reset);
    case engine::Key::Enter: return PressGameKey(GameKey::Next);
    case engine::Key::Escape: return PressGameKey(GameKey::Pause);
    case engine::Key::F11:  // the window's, not the game's
    case engine::Key::Other: return false;
  }
  return false;
}
