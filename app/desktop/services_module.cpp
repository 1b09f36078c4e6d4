// The outside services' entry, as the desktop front end finds it in their module (module_loader.h):
// libcurl and libnotify come with it, so that the window's module does not wait for them.
#include "app/desktop/desktop_services.h"

extern "C" void VandrelInstallServices(const GameOptions& options) { InstallDesktopServices(options); }
