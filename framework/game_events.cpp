/*
 * Enters five event classes in the static class table under the game's module, and holds the work
 * of RateEvent: from shipped settings to a checked address to the platform's opener.
 */
#include "framework/game_events.h"

#include "framework/event_name.h"
#include "framework/event_registry.h"
#include "framework/store_settings.h"
#include "platform/core/log.h"
#include "platform/device/address_opener.h"

GEVENT_CLASS(StartGameSoloEvent, EventModules::Game, EventName::StartGameSolo);
GEVENT_CLASS(StartGameVersusEvent, EventModules::Game, EventName::StartGameVersus);
GEVENT_CLASS(GotoShopEvent, EventModules::Game, EventName::GotoShop);
GEVENT_CLASS(RateEvent, EventModules::Game, EventName::Rate);
GEVENT_CLASS(ShowRankEvent, EventModules::Game, EventName::ShowRank);

void RateEvent::Run() {
  const StoreSettings* settings = StoreSettings::Shipped();
  // Shipped has already logged the reason, whereas a refused field comes back in error and is
  // logged below.
  if (!settings) return;
  std::string error;
  if (const std::optional<std::string> address = settings->DetailsAddress(error)) {
    engine::AddressOpener::Current().Open(*address);
  } else {
    engine::Debug::LogError(error);
  }
}
