#pragma once
// The desktop's keys for the game's shortcuts (app/game_keys.h).
#include "platform/backend/sdl/sdl_window.h"

// Applies the key when it has a meaning now; true when it did something.
bool ApplyShortcut(const engine::KeyStroke& key);
