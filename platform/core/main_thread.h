#pragma once
// Work handed to the main thread. Services that wait on other threads (network, the notification
// bus) post their continuations here; the engine runs them in its Input phase, before the frame's
// Update calls, so game code only ever sees them on the main thread.
//
// A worker holds the queue by shared pointer: when the engine goes, its queue is closed and later
// posts are dropped, so a worker that outlives a session cannot reach into the next one.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // From any thread. Dropped once the queue is closed.
  void Post(std::function<void()> fn);
  // Main thread: runs what was posted before the call; what those post runs next time.
  void RunPending();
  void Close();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
};

class MainThread {
 public:
  // The current engine's queue.
  static std::shared_ptr<MainThreadQueue> Queue();
  // Main thread: runs fn in the next frame's Input phase (as a worker's post would).
  static void Post(std::function<void()> fn) { Queue()->Post(std::move(fn)); }
};

}  // namespace engine
