#pragma once
// Where remote configuration gets its document set: the network in the game (an HTTP address),
// a script in the headless runner. A fetch reports once, on the main thread, or never (a fetch that
// never ends, as a script may ask).
#include <functional>
#include <string>

#include "platform/core/wall_clock.h"
#include "platform/services/document_set.h"

namespace engine {

enum class FetchOutcomeKind { Fetched, Failed, Throttled, Canceled };

struct FetchOutcome {
  FetchOutcomeKind kind = FetchOutcomeKind::Failed;
  DocumentSet set;          // Fetched
  std::string problem;      // Failed, Throttled, Canceled: what happened, for the log
  LocalTime throttledUntil; // Throttled
};

class DocumentSource {
 public:
  virtual ~DocumentSource() = default;
  // Asks for the current document set; `done` runs on the main thread in a later frame.
  virtual void Fetch(std::function<void(const FetchOutcome&)> done) = 0;
};

}  // namespace engine
