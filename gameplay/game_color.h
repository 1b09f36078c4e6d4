#pragma once
// The four car colours; a value indexes the colour table, a skin's body materials and a goal's
// arrival effects.
#include "platform/core/type_registry.h"

namespace Vandrel::Game {
enum class GameColor : int { Red = 0, Blue = 1, Green = 2, Yellow = 3 };
}  // namespace Vandrel::Game

ENGINE_DECLARE_ENUM(Vandrel::Game::GameColor);
