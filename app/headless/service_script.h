#pragma once
// The members of a script that stand in for the world outside the game: the local clock, the
// device's country, remote configuration (a scripted service in place of the network) and whether
// the game was opened from a notification.
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/json_fwd.h"
#include "platform/core/wall_clock.h"
#include "platform/services/document_set.h"
#include "platform/services/scripted_document_source.h"

namespace headless {

struct ServiceScript {
  std::optional<engine::LocalTime> clock;
  std::optional<std::string> country;
  std::optional<engine::DocumentSet> remote;
  engine::ScriptedFetch fetch = engine::ScriptedFetch::Ok;
  bool openedFromNotification = false;

  static bool IsMember(std::string_view key);
  // Reads the members of `doc` this covers; false with `error` naming the member at fault.
  bool Read(const engine::Json& doc, std::string& error);
  // Sets the clock and installs the scripted services in the current session (before its main
  // scene loads).
  void Install() const;
};

}  // namespace headless
