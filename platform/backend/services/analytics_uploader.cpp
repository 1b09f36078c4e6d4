/*
 * Moves events from the queue file to a collector on a background thread. Run reads a batch, posts
 * it and removes it on success, and sleeps in Wait when the queue is empty or a send has failed.
 * Wake and the destructor reach that sleep through flags guarded by mutex_; stop_ is atomic as
 * well, since the loop and the transfer read it without the lock.
 */
#include "platform/backend/services/analytics_uploader.h"

#include <algorithm>
#include <chrono>

#include "platform/backend/services/http_client.h"
#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/services/event_queue.h"

namespace engine {

// thread_ is declared last, so the mutex, flags and settings that Run uses exist before it starts.
AnalyticsUploader::AnalyticsUploader(UploaderSettings settings)
    : settings_(std::move(settings)), mainThread_(MainThread::Queue()), thread_([this] { Run(); }) {}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex although atomic: otherwise Wait could test it, miss the notification and
    // sleep out its full time while the join waits.
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void AnalyticsUploader::Wake() {
  bool signal = false;
  {
    std::lock_guard lock(mutex_);
    signal = idle_ && !woken_;
    woken_ = true;
  }
  // While it sends or waits to retry, the next look at the queue sees the new events anyway.
  if (signal) changed_.notify_one();
}

bool AnalyticsUploader::Wait(double seconds, bool wakeable) {
  std::unique_lock lock(mutex_);
  idle_ = wakeable;
  // The condition is tested before sleeping, so a Wake that came during a send ends the next idle
  // wait at once.
  changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stop_ || (wakeable && woken_); });
  idle_ = false;
  woken_ = false;
  return !stop_;
}

void AnalyticsUploader::Log(std::string line, bool warning) const {
  mainThread_->Post([line = std::move(line), warning] {
    if (warning) {
      Debug::LogWarning(line);
    } else {
      Debug::Log(line);
    }
  });
}

void AnalyticsUploader::Run() {
  EventQueue queue;
  std::string error;
  if (!queue.Open(settings_.queueFile, error)) {
    Log("analytics upload: the queue " + error + "; nothing is sent in this run", true);
    return;
  }
  double retry = 0;
  while (!stop_) {
    const std::vector<QueuedEvent> batch = queue.Oldest(static_cast<size_t>(std::max(1, settings_.batchSize)));
    if (batch.empty()) {
      if (!Wait(settings_.idleSeconds, true)) return;
      continue;
    }
    Json events = Json::array();
    std::vector<int64_t> ids;
    for (const QueuedEvent& e : batch) {
      std::optional<Json> event = ParseJson(e.body);
      if (event && event->is_object()) {
        (*event)["seq"] = e.id;
        events.push_back(std::move(*event));
      } else {
        Log(Concat("analytics upload: the queued event ", e.id, " is not a JSON object and is dropped"), true);
      }
      // Events that failed to parse are listed too, so they leave the queue with their batch.
      ids.push_back(e.id);
    }
    HttpRequest request;
    request.url = settings_.address;
    request.body = Json{{"events", std::move(events)}}.dump();
    request.contentType = "application/json";
    request.timeoutSeconds = settings_.timeoutSeconds;
    request.stop = &stop_;
    const HttpAnswer answer = HttpSend(request);
    if (answer.ok()) {
      queue.Remove(ids);
      retry = 0;
      continue;
    }
    if (stop_) return;
    // With the default settings the pauses run 1, 2, 4 and so on up to 256, then stay at 300 s
    // until a send succeeds.
    retry = retry == 0 ? settings_.firstRetrySeconds : std::min(retry * 2, settings_.longestRetrySeconds);
    Log(Concat("analytics upload: POST ", settings_.address, ": ", answer.problem, "; ", batch.size(),
               " events kept, sent again in ", retry, " s"),
        true);
    if (!Wait(retry, false)) return;
  }
}

}  // namespace engine
