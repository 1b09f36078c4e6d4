#pragma once
// Work handed to the main thread by other threads (an outside SDK's callbacks), run when the
// owner drains the queue on the main thread. Post may be called from any thread; RunPending only
// from the main thread. Work posted while RunPending runs waits for the next drain.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs what was posted before the call, oldest first.
  void RunPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
