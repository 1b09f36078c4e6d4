#pragma once
// The document set fetched over HTTP(S) from the address in the settings, on a worker thread with
// a time limit; the outcome is handed to the main thread. Fetches asked for while one is under way
// share its answer. An empty address is a device with no network.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/main_thread.h"
#include "platform/services/document_source.h"

namespace engine {

class HttpDocumentSource : public DocumentSource {
 public:
  static constexpr long kThrottledSecondsWhenUnsaid = 60;

  // Made on the main thread of the session it serves.
  HttpDocumentSource(std::string address, double timeoutSeconds);
  // Stops a transfer under way at once.
  ~HttpDocumentSource() override;

  void Fetch(std::function<void(const FetchOutcome&)> done) override;

 private:
  std::string address_;
  double timeoutSeconds_;
  std::shared_ptr<MainThreadQueue> mainThread_;
  std::vector<std::function<void(const FetchOutcome&)>> waiting_;  // main thread
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
