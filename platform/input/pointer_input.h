#pragma once
// Pointer input: the raw pointer events the front ends queue, and the pointer state that game
// code reads.
//
// Screen points are in pixels with the origin at the bottom-left corner of the screen and y up.
// A front end queues events at any time between frames (the desktop from mouse and touch events,
// the headless runner from its script). They are dispatched in the engine's Input phase, in the
// order queued: each event first updates the state, then goes to the listeners (the UI event
// system). So a down and an up queued in the same frame are both seen, and a handler that reads
// position() during an event reads that event's point.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/vector.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

struct RawPointerEvent {
  PointerAction action = PointerAction::Move;
  Vector2 position;   // screen pixels, origin bottom-left, y up
  int pointerId = 0;  // the mouse is pointer 0; touches carry their finger's id
};

class PointerInput : public EngineModule {
 public:
  explicit PointerInput(Engine& engine);
  ~PointerInput() override;

  // The pointer input of the current engine.
  static PointerInput& Current();

  // For front ends: queued now, dispatched in the next Input phase.
  void Queue(const RawPointerEvent& event);
  void QueueDown(Vector2 position, int pointerId = 0) { Queue({PointerAction::Down, position, pointerId}); }
  void QueueMove(Vector2 position, int pointerId = 0) { Queue({PointerAction::Move, position, pointerId}); }
  void QueueUp(Vector2 position, int pointerId = 0) { Queue({PointerAction::Up, position, pointerId}); }
  size_t pendingCount() const { return queue_.size(); }

  // The screen point of the most recent event of any pointer (a mouse that only hovers moves it too).
  Vector2 position() const { return position_; }
  // Whether a pointer went down / came up in this frame's Input phase (until the next one).
  bool pressedThisFrame() const { return pressedThisFrame_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }
  // Whether any pointer is down now, and how many are.
  bool held() const { return !down_.empty(); }
  int touchCount() const { return static_cast<int>(down_.size()); }
  bool IsDown(int pointerId) const;

  // Listeners get every event, in order, after the state has taken it. Events a listener queues
  // wait for the next frame.
  using Listener = std::function<void(const RawPointerEvent&)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  void DispatchQueued();
  void Apply(const RawPointerEvent& event);

  struct ListenerEntry {
    int id;
    Listener fn;
  };

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<RawPointerEvent> queue_;
  std::vector<ListenerEntry> listeners_;
  int nextListenerId_ = 1;
  Vector2 position_;
  std::vector<int> down_;  // ids of the pointers that are down, in the order they went down
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};

}  // namespace engine
