/*
 * Fetches a document set on a worker thread and delivers one outcome to all the callers waiting
 * for it. Fetch collects callbacks in waiting_ and starts a worker for the first; the worker sends
 * the request, Interpret sorts the answer, and a task posted to the main thread runs the
 * callbacks. Only that thread touches waiting_, so it needs no lock.
 */
#include "platform/backend/services/http_document_source.h"


#include "platform/backend/services/http_client.h"
#include "platform/core/wall_clock.h"

namespace engine {
namespace {

// What an answer means for the game; the throttle's end is set on the main thread, which owns
// the clock.
FetchOutcome Interpret(const std::string& address, const HttpAnswer& answer, long& throttledSeconds) {
  FetchOutcome outcome;
  const std::string where = "GET " + address + ": ";
  // Tested before ok(), which is false for 429 too and would turn a throttle into a plain failure.
  if (answer.transferred && answer.status == 429) {
    outcome.kind = FetchOutcomeKind::Throttled;
    throttledSeconds = answer.retryAfterSeconds.value_or(HttpDocumentSource::kThrottledSecondsWhenUnsaid);
    outcome.problem = where + "HTTP 429, throttled for " + std::to_string(throttledSeconds) + " s";
    return outcome;
  }
  if (!answer.ok()) {
    outcome.problem = where + answer.problem;
    return outcome;
  }
  std::string error;
  if (std::optional<DocumentSet> set = ParseDocumentSet(answer.body, error)) {
    outcome.kind = FetchOutcomeKind::Fetched;
    outcome.set = std::move(*set);
  } else {
    outcome.problem = where + "the answer is not a document set: " + error;
  }
  return outcome;
}

}  // namespace

HttpDocumentSource::HttpDocumentSource(std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeoutSeconds_(timeoutSeconds), mainThread_(MainThread::Queue()) {}

HttpDocumentSource::~HttpDocumentSource() {
  // The flag comes first, or the join could last until the request's time limit. The worker reads
  // stop_ through this, so it must end before the members go.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void HttpDocumentSource::Fetch(std::function<void(const FetchOutcome&)> done) {
  if (address_.empty()) {
    FetchOutcome offline;
    offline.problem = "no address is set: no network";
    // Goes through the same queue as a fetched outcome, so callers get both by one route.
    mainThread_->Post([done = std::move(done), offline] { done(offline); });
    return;
  }
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;  // joins the fetch under way
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread ends
  // the program.
  if (worker_.joinable()) worker_.join();  // the last one has already reported
  worker_ = std::thread([this, address = address_, timeout = timeoutSeconds_, queue = mainThread_,
                         alive = std::weak_ptr<bool>(alive_)] {
    HttpRequest request;
    request.url = address;
    request.timeoutSeconds = timeout;
    request.stop = &stop_;
    long throttledSeconds = 0;
    FetchOutcome outcome = Interpret(address, HttpSend(request), throttledSeconds);
    queue->Post([this, alive, outcome = std::move(outcome), throttledSeconds]() mutable {
      // The task can outlive the source in the queue; alive_ has then gone, and no member may be
      // touched.
      if (!alive.lock()) return;
      if (outcome.kind == FetchOutcomeKind::Throttled)
        outcome.throttledUntil = WallClock::Now() + std::chrono::seconds(throttledSeconds);
      // Taken out before the calls, so a callback that calls Fetch again starts a new transfer
      // instead of growing the list being walked.
      const auto waiting = std::move(waiting_);
      waiting_.clear();
      for (const auto& done : waiting) done(outcome);
    });
  });
}

}  // namespace engine
