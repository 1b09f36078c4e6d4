#pragma once
// Keyboard shortcuts of the desktop game, standing in for the play screen's buttons:
//   Ctrl+Z  undo the last route;
//   R       reset the level, as the reset button does;
//   Enter   next level, only on the result of a level.
#include "platform/backend/sdl/sdl_window.h"

// Applies the key to the game controller when it has a meaning now; true when it did something.
bool ApplyShortcut(const engine::KeyStroke& key);
