#pragma once
#include "platform/core/type_registry.h"

// States of the game controller.
enum class GameState : int { Hall = 0, Gaming = 1, Result = 2 };

ENGINE_DECLARE_ENUM(GameState);
