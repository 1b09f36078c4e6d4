#pragma once
// Keyboard shortcuts of the desktop game. Each presses a button the player sees, through the
// same event routing as a pointer, so a key does only what that button would do now:
//   Ctrl+Z  the HUD's undo button;
//   R       the HUD's reset button;
//   Enter   the success screen's next-level button, once it is shown;
//   Escape  opens the pause overlay, or closes it.
#include "platform/backend/sdl/sdl_window.h"

// Applies the key when it has a meaning now; true when it did something.
bool ApplyShortcut(const engine::KeyStroke& key);
