/*
 * Exercises a button from pointer press to callback, on a 1080 × 1920 canvas that holds one box
 * named "undo". Handlers and listeners append a word to one shared vector, so each expected list
 * proves both which callbacks ran and in what order. Clicks arrive either as queued pointer events
 * followed by a frame, or through the event system's click by object name. Callbacks are reached
 * through bindings, which are resolved from strings, or through listeners, which are plain
 * lambdas.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace buttontest {

// A screen with click handlers registered by name, as game screens have.
class Screen : public Component {
 public:
  // Must be set before a click reaches the component: the handlers dereference it unchecked.
  std::vector<std::string>* calls = nullptr;
  void OnClickUndo() { calls->push_back(gameObject().name() + ".undo"); }
  void OnClickReset() { calls->push_back(gameObject().name() + ".reset"); }
};

// Shares a handler name with Screen, so a binding needs the component type to tell the two apart.
class Other : public Component {
 public:
  std::vector<std::string>* calls = nullptr;
  void OnClickUndo() { calls->push_back("other.undo"); }
};

}  // namespace buttontest

// Bindings find handlers by these strings, not by the C++ names. A test that names a component has
// to use the quoted type name, and a handler left out here cannot be bound.
ENGINE_COMPONENT(buttontest::Screen, "ButtonTest.Screen") {
  t.Handler("OnClickUndo", &buttontest::Screen::OnClickUndo);
  t.Handler("OnClickReset", &buttontest::Screen::OnClickReset);
}
ENGINE_COMPONENT(buttontest::Other, "ButtonTest.Other") { t.Handler("OnClickUndo", &buttontest::Other::OnClickUndo); }

namespace {

using buttontest::Other;
using buttontest::Screen;

class ButtonTest : public UiTest {
 protected:
  // The box spans x 100 to 300 and y 100 to 200, so the taps at (150, 150) in the tests below land
  // on it.
  ButtonTest() {
    canvas = MakeCanvas("canvas");
    screen = canvas->gameObject().AddComponent<Screen>();
    screen->calls = &calls;
    image = Box("undo", canvas->transform(), 100, 100, 200, 100);
    button = image->gameObject().AddComponent<Button>();
  }
  // Take the mark from Debug::LastSequence() just before the action under test. Entries of other
  // levels are dropped, so they cannot upset a count of errors.
  static std::vector<std::string> ErrorsSince(uint64_t mark) {
    std::vector<std::string> out;
    for (const LogEntry& e : Debug::Since(mark))
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }

  Canvas* canvas;
  Screen* screen;
  Image* image;
  Button* button;
  // The components hold this vector's address, so tests empty it with clear() between steps and
  // the pointers stay good.
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickRunsBindingsByNameThenListeners) {
  // Added after Screen, which makes Screen the first component with OnClickUndo when a binding
  // leaves the type empty.
  auto* other = canvas->gameObject().AddComponent<Other>();
  other->calls = &calls;
  button->AddClickBinding({&canvas->gameObject(), "", "OnClickReset"});
  button->AddClickBinding({&canvas->gameObject(), "ButtonTest.Other", "OnClickUndo"});  // the named component
  button->AddClickBinding({&canvas->gameObject(), "", "OnClickUndo"});  // the first component with it
  const int id = button->AddClickListener([&] { calls.push_back("listener"); });

  Tap({150, 150});
  EXPECT_EQ(calls, (std::vector<std::string>{"canvas.reset", "other.undo", "canvas.undo", "listener"}));

  calls.clear();
  // Removal goes by the id that AddClickListener returned, and the three bindings stay in place.
  button->RemoveClickListener(id);
  Tap({150, 150});
  EXPECT_EQ(calls, (std::vector<std::string>{"canvas.reset", "other.undo", "canvas.undo"}));
}

TEST_F(ButtonTest, UnresolvedBindingsLogAndTheRestStillRun) {
  // Gets a binding while it exists and is destroyed before the tap, so the button is left with a
  // target that is gone.
  GameObject* gone = CreateUiObject("gone");
  button->AddClickBinding({&canvas->gameObject(), "", "OnClickNothing"});
  button->AddClickBinding({gone, "", "OnClickUndo"});
  button->AddClickBinding({&canvas->gameObject(), "NoSuchType", "OnClickUndo"});
  button->AddClickBinding({&canvas->gameObject(), "ButtonTest.Other", "OnClickUndo"});  // type not on the target
  button->AddClickBinding({&canvas->gameObject(), "", "OnClickUndo"});
  Destroy(gone);
  Frames(1);

  // Marked after the setup and the destroying frame, so the four errors counted below can only
  // come from the tap.
  const uint64_t mark = Debug::LastSequence();
  Tap({150, 150});
  EXPECT_EQ(calls, std::vector<std::string>{"canvas.undo"});
  const std::vector<std::string> errors = ErrorsSince(mark);
  // Stops the test on a wrong count, since the lines below index the vector. The binding number in
  // each message counts from 0 in the order of adding.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "button \"canvas/undo\", click binding 0: no handler \"OnClickNothing\" on \"canvas\"");
  EXPECT_EQ(errors[1], "button \"canvas/undo\", click binding 1: its target object is missing");
  EXPECT_EQ(errors[2], "button \"canvas/undo\", click binding 2: no component type \"NoSuchType\"");
  EXPECT_EQ(errors[3],
            "button \"canvas/undo\", click binding 3: no handler \"OnClickUndo\" on component \"ButtonTest.Other\" "
            "of \"canvas\"");
}

TEST_F(ButtonTest, ActsOnlyWhileInteractableAndTintsItsState) {
  button->AddClickListener([&] { calls.push_back("clicked"); });
  EXPECT_EQ(image->tint(), button->normalColor());

  // Down and up go in separate frames here, unlike in Tap, so that the pressed state and its tint
  // can be seen in between.
  Input().QueueDown({150, 150});
  Frames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint(), button->pressedColor());
  Input().QueueUp({150, 150});
  Frames(1);
  EXPECT_EQ(image->tint(), button->normalColor());
  EXPECT_EQ(calls.size(), 1u);

  button->SetInteractable(false);
  // No frame runs between the change and this check: the tint has to follow at once.
  EXPECT_EQ(image->tint(), button->disabledColor());
  Tap({150, 150});
  EXPECT_EQ(calls.size(), 1u);

  button->SetInteractable(true);
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetInteractable(false);  // a group above switches it off too
  // The button's own flag was set back to true above, so this false comes from the group alone.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(image->tint(), button->disabledColor());
  Tap({150, 150});
  EXPECT_EQ(calls.size(), 1u);
  group->SetInteractable(true);
  EXPECT_EQ(image->tint(), button->normalColor());
  Tap({150, 150});
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, ClonedButtonCallsTheClonedScreen) {
  GameObject* popup = CreateUiObject("popup", &canvas->transform());
  Place(*popup, 0, 0, 1080, 1920);
  // Its calls pointer stays null, so a click that wrongly reached the original popup's handler
  // would crash instead of passing unnoticed.
  popup->AddComponent<Screen>();
  Image* ok = Box("ok", popup->transform(), 500, 500, 100, 100);
  Button* okButton = ok->gameObject().AddComponent<Button>();
  okButton->AddClickBinding({popup, "", "OnClickUndo"});       // inside the copied hierarchy
  okButton->AddClickBinding({&canvas->gameObject(), "", "OnClickReset"});  // outside it
  // Set before cloning, so the copy should start disabled too.
  okButton->SetInteractable(false);

  GameObject* copy = Instantiate(*popup, &canvas->transform());
  // The source's pointer was null, so the copy needs its own before the tap.
  copy->GetComponent<Screen>()->calls = &calls;
  Button* copied = copy->GetComponentInChildren<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->interactable());
  // The tinted graphic must be the copy's own image, or the copy would recolour the original.
  EXPECT_EQ(copied->targetGraphic(), copy->GetComponentInChildren<Image>());
  copied->SetInteractable(true);
  Tap({550, 550});  // the copy is on top of the original
  // The first binding now calls the clone, as the object name shows, while the second still calls
  // the canvas outside the copied hierarchy.
  EXPECT_EQ(calls, (std::vector<std::string>{"popup(Clone).undo", "canvas.reset"}));
}

TEST_F(ButtonTest, ClickByObjectNameGoesThroughTheSameRouting) {
  button->AddClickListener([&] { calls.push_back("undo"); });
  EventSystem& events = EventSystem::Current();
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::Clicked);
  EXPECT_EQ(calls, std::vector<std::string>{"undo"});
  EXPECT_EQ(events.ClickButton("redo"), ClickResult::NotFound);

  button->SetInteractable(false);
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::NotInteractable);
  button->SetInteractable(true);

  // Added later than the button and covering the whole screen, so it takes the hit at the button's
  // centre until its raycast target is turned off.
  Image* mask = Box("mask", canvas->transform(), 0, 0, 1080, 1920);  // an input blocker on top
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::Blocked);
  mask->SetRaycastTarget(false);
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::Clicked);

  // Of two buttons with the same name, the one on top; an inactive one is not found.
  Image* second = Box("undo", canvas->transform(), 600, 600, 100, 100);
  second->gameObject().AddComponent<Button>()->AddClickListener([&] { calls.push_back("second"); });
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::Clicked);
  second->gameObject().SetActive(false);
  image->gameObject().SetActive(false);
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::NotFound);
  // Only the three Clicked results left an entry; the blocked, disabled and missing ones called
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"undo", "undo", "second"}));
}

// A page of buttons slid off screen shares its names with the page shown: the one shown is found,
// and one whose centre is off screen is not pressed by name at all.
TEST_F(ButtonTest, ClickByNameSkipsButtonsWhoseCentreIsOffScreen) {
  button->AddClickListener([&] { calls.push_back("shown"); });
  // Spans x 1100 to 1300 on a screen 1080 wide, so its centre at 1200 is outside. Being the later
  // sibling, it would win over the shown button if only stacking order counted.
  Image* away = Box("undo", canvas->transform(), 1100, 100, 200, 100);
  away->gameObject().AddComponent<Button>()->AddClickListener([&] { calls.push_back("away"); });
  EventSystem& events = EventSystem::Current();
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::Clicked);
  image->gameObject().SetActive(false);
  // The off-screen button is now the one active "undo" left, and it reports NotFound rather than
  // Blocked.
  EXPECT_EQ(events.ClickButton("undo"), ClickResult::NotFound);
  EXPECT_EQ(calls, std::vector<std::string>{"shown"});
}

}  // namespace
