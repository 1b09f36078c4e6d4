/*
 * Drives the pointer queue through whole frames and checks what listeners and polling code see.
 * The Queue calls only store events; running a frame delivers the pending ones in order, with
 * position and held updated before listeners are called. The fixture's listener writes each event
 * and that state as text into a shared list, which tests compare. The pressed and released flags
 * last for one frame, while held, position and the touch count carry over.
 */
#include "platform/input/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "platform/core/strings.h"

using namespace engine;

namespace {

class PointerInputTest : public enginetest::EngineTest {
 protected:
  PointerInputTest() {
    input.AddListener([this](const RawPointerEvent& e) {
      // Indexed by the action's numeric value, so the order must match PointerAction: 0 down, 1
      // move, 2 up.
      static const char* kNames[] = {"down", "move", "up"};
      // The state as a listener sees it during the event.
      seen.push_back(Concat(kNames[static_cast<int>(e.action)], " ", e.pointerId, " at ", input.position().x, ",",
                            input.position().y, " held ", input.held()));
    });
  }
  PointerInput& input = PointerInput::Current();
  std::vector<std::string> seen;
};

TEST_F(PointerInputTest, EventsWaitForTheInputPhaseAndKeepTheirOrder) {
  input.QueueDown({10, 20});
  input.QueueMove({30, 40});
  input.QueueUp({50, 60});
  EXPECT_EQ(input.pendingCount(), 3u);
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(input.pendingCount(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0 at 10,20 held 1", "move 0 at 30,40 held 1", "up 0 at 50,60 held 0"}));
}

// Both events are delivered in one frame, so held is already false when the frame ends. Only the
// two flags still show the tap, and the next frame, which has no events, clears them.
TEST_F(PointerInputTest, DownAndUpInOneFrameAreBothSeen) {
  input.QueueDown({5, 5});
  input.QueueUp({5, 5});
  Frames(1);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(input.pressedThisFrame());
  EXPECT_TRUE(input.releasedThisFrame());
  EXPECT_FALSE(input.held());
  Frames(1);
  EXPECT_FALSE(input.pressedThisFrame());
  EXPECT_FALSE(input.releasedThisFrame());
}

TEST_F(PointerInputTest, PositionFollowsTheLastEventEvenWithoutAPress) {
  input.QueueMove({100, 200});
  input.QueueMove({110, 190});
  Frames(1);
  EXPECT_EQ(input.position(), Vector2(110, 190));
  EXPECT_FALSE(input.held());
  EXPECT_FALSE(input.pressedThisFrame());
  input.QueueDown({1, 2});
  input.QueueMove({3, 4});
  Frames(1);
  EXPECT_EQ(input.position(), Vector2(3, 4));
  EXPECT_TRUE(input.held());
}

TEST_F(PointerInputTest, TouchCountFollowsEachPointer) {
  input.QueueDown({0, 0}, 1);
  input.QueueDown({9, 9}, 2);
  input.QueueDown({9, 9}, 2);  // a repeated down does not count twice
  Frames(1);
  EXPECT_EQ(input.touchCount(), 2);
  input.QueueUp({0, 0}, 1);
  Frames(1);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.IsDown(2));
  EXPECT_FALSE(input.IsDown(1));
  // The release of pointer 1 counts although pointer 2 is still down.
  EXPECT_TRUE(input.releasedThisFrame());
  input.QueueUp({0, 0}, 7);  // never went down: not a release
  Frames(1);
  EXPECT_FALSE(input.releasedThisFrame());
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(PointerInputTest, EventsQueuedWhileDispatchingWaitForTheNextFrame) {
  int calls = 0;
  // This listener queues an event from inside the delivery. The up must wait a frame, so the calls
  // go 1, then 2; if it were delivered at once, held would already be false at the first check.
  const int id = input.AddListener([&](const RawPointerEvent& e) {
    ++calls;
    if (e.action == PointerAction::Down) input.QueueUp(e.position);
  });
  input.QueueDown({1, 1});
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(input.held());
  Frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(input.held());
  // After removal the third press must leave the count at 2.
  input.RemoveListener(id);
  input.QueueDown({1, 1});
  Frames(1);
  EXPECT_EQ(calls, 2);
}

}  // namespace
