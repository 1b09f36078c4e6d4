#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class EventSystemTest : public UiTest {
 protected:
  template <class T>
  T* Handler(GameObject& go) {
    T* h = go.AddComponent<T>();
    h->log = &log;
    return h;
  }
  EventLog log;
};

TEST_F(EventSystemTest, PressBubblesToTheFirstParentThatHandlesIt) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* panel = Box("panel", canvas->transform(), 0, 0, 500, 500);
  Image* frame = Box("frame", panel->transform(), 0, 0, 400, 400);
  Image* icon = Box("icon", frame->transform(), 0, 0, 100, 100);
  Handler<TouchRecorder>(panel->gameObject());
  auto* frameDown = Handler<DownHandler>(frame->gameObject());
  Handler<ClickHandler>(icon->gameObject());

  Tap({50, 50});
  // Down stops at the frame; the click goes to the icon's own handler; the panel gets nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"frame.down", "icon.click"}));

  log.lines.clear();
  frameDown->SetEnabled(false);  // a disabled handler does not take events: the panel does
  Tap({50, 50});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"panel.down", "panel.up", "icon.click"}));
}

TEST_F(EventSystemTest, DragsAndReleaseGoToTheObjectThatTookThePress) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* pad = Box("pad", canvas->transform(), 0, 0, 500, 500);
  Image* other = Box("other", canvas->transform(), 600, 0, 400, 500);
  auto* padRec = Handler<TouchRecorder>(pad->gameObject());
  Handler<TouchRecorder>(other->gameObject());

  Input().QueueDown({100, 100});
  Input().QueueMove({300, 100});
  Frames(1);
  Input().QueueMove({700, 100});  // over "other" now
  Input().QueueUp({700, 120});
  Frames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"pad.down", "pad.drag", "pad.drag", "pad.up"}));
  // Each handler saw the engine's pointer at its own event's point, and the press data followed.
  EXPECT_EQ(padRec->pointerAt, (std::vector<Vector2>{{100, 100}, {300, 100}, {700, 100}, {700, 120}}));
  const PointerEventData& last = padRec->events.back();
  EXPECT_EQ(last.pressPosition, Vector2(100, 100));
  EXPECT_EQ(last.delta, Vector2(0, 20));
  EXPECT_EQ(last.pressedWidget.Get(), &pad->gameObject());
  EXPECT_EQ(last.pointerPress.Get(), &pad->gameObject());
  EXPECT_EQ(EventSystem::Current().pressedObject(0), nullptr);
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverTheSameHandler) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* card = Box("card", canvas->transform(), 0, 0, 300, 300);
  Box("cardLabel", card->transform(), 0, 0, 100, 100);  // no handler of its own: part of the card
  Image* elsewhere = Box("elsewhere", canvas->transform(), 500, 0, 300, 300);
  Handler<ClickHandler>(card->gameObject());
  Handler<ClickHandler>(elsewhere->gameObject());

  Input().QueueDown({200, 200});
  Input().QueueUp({50, 50});  // released on the card's label: the same handler
  Frames(1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"card.click"});

  log.lines.clear();
  Input().QueueDown({200, 200});
  Input().QueueMove({600, 100});
  Input().QueueUp({600, 100});  // released over another click handler
  Input().QueueDown({200, 200});
  Input().QueueUp({900, 1000});  // released over nothing
  Frames(1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(EventSystemTest, PressOnNothingAndOnAHiddenTargetDeliversNothing) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* pad = Box("pad", canvas->transform(), 0, 0, 500, 500);
  Handler<TouchRecorder>(pad->gameObject());

  Input().QueueDown({800, 800});  // nothing there
  Input().QueueMove({100, 100});  // moving onto the pad later is not a press
  Input().QueueUp({100, 100});
  Frames(1);
  EXPECT_TRUE(log.lines.empty());

  Input().QueueDown({100, 100});
  Frames(1);
  ASSERT_EQ(EventSystem::Current().pressedObject(0), &pad->gameObject());
  pad->gameObject().SetActive(false);  // hidden while pressed: drags and the release are not sent
  Input().QueueMove({120, 100});
  Input().QueueUp({120, 100});
  Frames(1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"pad.down"});

  pad->gameObject().SetActive(true);
  Input().QueueDown({100, 100});
  Frames(1);
  Destroy(&pad->gameObject());  // destroyed while pressed: nothing reaches it, nothing breaks
  Frames(1);
  Input().QueueUp({100, 100});
  Frames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"pad.down", "pad.down"}));
}

TEST_F(EventSystemTest, PointersArePressedIndependently) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* left = Box("left", canvas->transform(), 0, 0, 400, 400);
  Image* right = Box("right", canvas->transform(), 500, 0, 400, 400);
  Handler<TouchRecorder>(left->gameObject());
  Handler<TouchRecorder>(right->gameObject());

  Input().QueueDown({100, 100}, 1);
  Input().QueueDown({600, 100}, 2);
  Input().QueueMove({650, 100}, 2);
  Input().QueueUp({100, 100}, 1);
  Input().QueueDown({100, 100}, 2);  // down again without an up: the old press ends without a click
  Frames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"left.down", "right.down", "right.drag", "left.up", "left.click",
                                                  "right.up", "left.down"}));
}

}  // namespace
