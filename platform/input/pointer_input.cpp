/*
 * Collects raw pointer events in a queue and plays them out once per Input phase. DispatchQueued
 * clears the frame flags, then for each event lets Apply update the state before the listeners
 * run.
 */
#include "platform/input/pointer_input.h"

#include <algorithm>

namespace engine {

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::Input, [this] { DispatchQueued(); });
}

PointerInput::~PointerInput() { engine_.RemoveHook(hook_); }

PointerInput& PointerInput::Current() { return Engine::Current().GetModule<PointerInput>(); }

void PointerInput::Queue(const RawPointerEvent& event) { queue_.push_back(event); }

bool PointerInput::IsDown(int pointerId) const {
  return std::find(down_.begin(), down_.end(), pointerId) != down_.end();
}

int PointerInput::AddListener(Listener listener) {
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void PointerInput::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const ListenerEntry& l) { return l.id == id; });
}

void PointerInput::DispatchQueued() {
  // Cleared even when nothing is queued, so a press or release shows for one frame only.
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  std::vector<RawPointerEvent> events;
  // The swap leaves queue_ empty, so events queued by a listener wait there and don't disturb the
  // loop over this batch.
  events.swap(queue_);
  for (const RawPointerEvent& event : events) {
    Apply(event);
    // A copy: a listener may add or remove listeners while it runs.
    const std::vector<ListenerEntry> listeners = listeners_;
    for (const ListenerEntry& l : listeners) l.fn(event);
  }
}

void PointerInput::Apply(const RawPointerEvent& event) {
  position_ = event.position;
  switch (event.action) {
    case PointerAction::Down:
      // A repeated Down adds no second entry, which keeps touchCount right, but still sets the
      // pressed flag.
      if (!IsDown(event.pointerId)) down_.push_back(event.pointerId);
      pressedThisFrame_ = true;
      break;
    case PointerAction::Up:
      // An Up for a pointer that isn't down changes only the position, though listeners still
      // receive it.
      if (IsDown(event.pointerId)) {
        std::erase(down_, event.pointerId);
        releasedThisFrame_ = true;
      }
      break;
    case PointerAction::Move:
      break;
  }
}

}  // namespace engine
