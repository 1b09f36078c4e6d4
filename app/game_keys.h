#pragma once
// The game's keyboard shortcuts, the same for every front end. Each presses a button the player
// sees, through the same event routing as a pointer, so a key does only what that button would do
// now and nothing while it is hidden or covered:
//   Ctrl+Z  the HUD's undo button;
//   R       the HUD's reset button;
//   Enter   the success screen's next-level button, once it is shown;
//   Escape  the shop's close button while the shop is open; elsewhere opens the pause overlay,
//           or closes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class GameKey { Undo, Reset, Next, Pause };

// A key by its name above ("Ctrl+Z", "R", "Enter", "Escape"), or nullopt.
std::optional<GameKey> GameKeyNamed(std::string_view name);
const std::vector<std::string>& GameKeyNames();
// Applies the key to the game now (between frames); true when it did something.
bool PressGameKey(GameKey key);
// Opens the pause overlay, as Escape does, or leaves it up; false when there are no screens.
bool ShowPauseOverlay();
