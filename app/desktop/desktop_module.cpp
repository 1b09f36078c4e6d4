// The desktop front end's entry, as the program finds it in its module (module_loader.h).
#include "app/desktop/desktop_game.h"

extern "C" int VandrelRunDesktop(const GameOptions& options) { return RunDesktop(options); }
