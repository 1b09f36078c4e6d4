#pragma once
// The outside services of the desktop game: remote configuration over HTTP(S), the durable
// analytics queue with its uploader, reminders on the desktop's notification service and the
// locale of the environment, with addresses from the settings asset "Settings/Services".
#include "app/game_options.h"
#include "platform/services/service_settings.h"

// Installs them in the current session; its store must point at the content already.
void InstallDesktopServices(const GameOptions& options);
// The same with these settings in place of the content's.
void InstallDesktopServices(const GameOptions& options, const engine::ServiceConfig& settings);
