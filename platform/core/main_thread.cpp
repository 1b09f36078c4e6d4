/*
 * Ties a work queue to the life of an engine module: its Input hook drains the queue, and its
 * destructor closes it.
 */
#include "platform/core/main_thread.h"

#include "platform/core/engine.h"

namespace engine {
namespace {

struct MainThreadModule : EngineModule {
  explicit MainThreadModule(Engine& e) : engine(e), queue(std::make_shared<MainThreadQueue>()) {
    // A raw pointer is enough, as the destructor removes the hook before the queue member is
    // released.
    hook = engine.AddHook(EnginePhase::Input, [q = queue.get()] { q->RunPending(); });
  }
  ~MainThreadModule() override {
    engine.RemoveHook(hook);
    queue->Close();
  }
  Engine& engine;
  std::shared_ptr<MainThreadQueue> queue;
  Engine::HookId hook = 0;
};

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (!closed_) pending_.push_back(std::move(fn));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& fn : batch) fn();
}

void MainThreadQueue::Close() {
  std::vector<std::function<void()>> dropped;  // destroyed outside the lock
  // Declared after `dropped`, so it unlocks before the dropped functions' destructors run.
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(pending_);
}

std::shared_ptr<MainThreadQueue> MainThread::Queue() { return Engine::Current().GetModule<MainThreadModule>().queue; }

}  // namespace engine
