#include "framework/game.h"

#include "framework/user.h"

namespace GGame {

::User& Game::User() { return Get<::User>(); }

}  // namespace GGame
