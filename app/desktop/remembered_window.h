#pragma once
// The window's place, kept in the player's profile ("WindowX", "WindowY", "WindowWidth",
// "WindowHeight") so the next run opens where the player left it.
#include <optional>

#include "platform/backend/sdl/window_placement.h"

// The stored place; nothing when a value is missing or is not a whole number. Whether it can still
// be used on this machine's displays is the window's to say (SdlWindow::Place).
std::optional<engine::WindowRect> RememberedWindowPlace();
void RememberWindowPlace(const engine::WindowRect& place);
