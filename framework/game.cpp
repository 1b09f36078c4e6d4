#include "framework/game.h"

#include "framework/event_manager.h"
#include "framework/user.h"

namespace GGame {

::User& Game::User() { return Get<::User>(); }

::EventManager& Game::EventManager() { return Get<::EventManager>(); }

}  // namespace GGame
