/*
 * Picks the answer from the mode and set given at construction and posts it to the main thread, so
 * `done` never runs inside Fetch. Mode Never wins even without a set.
 */
#include "platform/services/scripted_document_source.h"

#include "platform/core/main_thread.h"

namespace engine {

void ScriptedDocumentSource::Fetch(std::function<void(const FetchOutcome&)> done) {
  if (mode_ == ScriptedFetch::Never) return;
  FetchOutcome outcome;
  if (!set_) {
    outcome.problem = "no network";
  } else if (mode_ == ScriptedFetch::Fail) {
    outcome.problem = "the script fails the fetch";
  } else {
    outcome.kind = FetchOutcomeKind::Fetched;
    outcome.set = *set_;
  }
  MainThread::Post([done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
}

}  // namespace engine
