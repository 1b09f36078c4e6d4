#pragma once
// Sends the queued analytics events to a collector, from a thread of its own with its own
// connection to the queue: the oldest events in batches, as one JSON document per POST
//   {"events": [{"kind": "design", "id": "homepage:enter", "time": "2026-03-03T11:59:00", "seq": 41}, ...]}
// (each event with its queue id as "seq", so a collector can drop a batch it already has). A batch
// leaves the queue only after a 2xx answer; any other answer, or none, is retried after a pause
// that doubles from firstRetrySeconds up to longestRetrySeconds.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/main_thread.h"
#include "platform/services/services.h"

namespace engine {

struct UploaderSettings {
  std::string address;
  std::filesystem::path queueFile;
  int batchSize = 100;
  double timeoutSeconds = 5;
  double firstRetrySeconds = 1;
  double longestRetrySeconds = 300;
  double idleSeconds = 30;  // the longest it waits for new events before looking again
};

class AnalyticsUploader : public ServiceWorker {
 public:
  // Made on the main thread of the session it serves; starts at once.
  explicit AnalyticsUploader(UploaderSettings settings);
  // Stops a transfer under way and waits for the thread.
  ~AnalyticsUploader() override;

  // New events are queued (cheap; from the main thread).
  void Wake();

 private:
  void Run();
  // Waits up to `seconds`; a wake ends the wait only when `wakeable`. False once stopping.
  bool Wait(double seconds, bool wakeable);
  void Log(std::string line, bool warning) const;

  UploaderSettings settings_;
  std::shared_ptr<MainThreadQueue> mainThread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool woken_ = false;
  bool idle_ = false;  // waiting for new events: only then is a wake worth a signal
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine
