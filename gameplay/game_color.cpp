#include "gameplay/game_color.h"

// The one place the colour names are written: level files, templates and snapshots use these.
ENGINE_DEFINE_ENUM(Vandrel::Game::GameColor, "GameColor",
                   {{"Red", Vandrel::Game::GameColor::Red},
                    {"Blue", Vandrel::Game::GameColor::Blue},
                    {"Green", Vandrel::Game::GameColor::Green},
                    {"Yellow", Vandrel::Game::GameColor::Yellow}});
