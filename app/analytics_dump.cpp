/*
 * Prints a profile's queued analytics events as JSON lines, reading the queue in chunks so that a
 * long one is not held in memory whole.
 */
#include "app/analytics_dump.h"

#include <iostream>

#include "platform/content/json.h"
#include "platform/services/event_queue.h"

int DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out) {
  const std::filesystem::path file = dataDir / engine::EventQueue::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;  // nothing was ever queued there
  engine::EventQueue queue;
  std::string error;
  if (!queue.Open(file, error, std::numeric_limits<int64_t>::max())) {
    std::cerr << "vandrel: " << error << "\n";
    return 1;
  }
  constexpr size_t kChunk = 1000;
  int64_t after = 0;
  for (std::vector<engine::QueuedEvent> chunk = queue.Oldest(kChunk); !chunk.empty(); chunk = queue.Oldest(kChunk, after)) {
    for (const engine::QueuedEvent& e : chunk) {
      std::optional<engine::Json> event = engine::ParseJson(e.body);
      // A body that is no JSON object is wrapped in one, so it still gets its line and can take a
      // "seq".
      if (!event || !event->is_object()) event = engine::Json{{"unreadable", e.body}};
      (*event)["seq"] = e.id;
      out << event->dump() << "\n";
      // The next read continues after this id: 2500 events take reads of 1000, 1000 and 500, then
      // an empty one ends the loop.
      after = e.id;
    }
  }
  out << std::flush;
  return 0;
}
