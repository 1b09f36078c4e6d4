#include "framework/event_registry.h"

// Both tables describe types, not game state: they are filled once by static initialisers and
// read by every session alike.
EventClassRegistry& EventClassRegistry::Get() {
  static EventClassRegistry registry;
  return registry;
}

ListenerRegistry& ListenerRegistry::Get() {
  static ListenerRegistry registry;
  return registry;
}
