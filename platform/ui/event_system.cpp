/*
 * Routes raw pointer events to handler components on widgets. HandlePointer looks up the pointer's
 * entry in presses_ and calls Down, Drag or Up; Down creates the entry, Drag updates it and Up
 * removes it. Targets are found by a raycast followed by a climb through the parents. ClickButton
 * finds a button by name and sends a press and a release through HandlePointer.
 */
#include "platform/ui/event_system.h"

#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

template <class Handler>
bool HandlesEvent(const GameObject& go) {
  // The handler interfaces are unrelated to Component, so only a dynamic_cast on the component can
  // tell whether it implements one.
  for (const auto& c : go.components())
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// The first object from start up its parents with an active component that handles the event.
template <class Handler>
GameObject* FindHandlerAbove(GameObject* start) {
  // The climb includes start itself; a null start, meaning nothing was hit, gives null.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HandlesEvent<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls the event on every active component of target that handles it. An index loop: a handler
// may add components to its own object.
template <class Handler>
void Execute(GameObject* target, void (Handler::*fn)(PointerEventData&), PointerEventData data) {
  if (!target) return;
  // The data parameter is a copy: handlers of one call share it, but their changes do not reach
  // the stored press. keep is tested on each pass before target is used again, because a handler
  // may have destroyed the object.
  const Ref<GameObject> keep(target);
  for (size_t i = 0; keep && i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) (h->*fn)(data);
  }
}

GameObject* ObjectHitAt(Vector2 position) {
  UiSystem* ui = Engine::Current().FindModule<UiSystem>();
  Graphic* hit = ui ? ui->Raycast(position) : nullptr;
  return hit ? &hit->gameObject() : nullptr;
}

Vector2 ScreenCentreOf(const Transform& t) {
  ScreenFrame frame;
  Rect rect;
  PlacementOf(t, frame, rect);
  return frame.ToScreen(rect).center();
}

// A button whose centre lies outside the screen (a page slid away) cannot be pressed by name.
bool CentreOnScreen(const Transform& t) {
  const Vector2 c = ScreenCentreOf(t);
  return c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(Screen::width()) && c.y < static_cast<float>(Screen::height());
}

// Searches depth first, with later children before earlier ones and children before the object
// itself. An inactive object rules out its whole subtree. A match that is disabled or off screen
// yields null, and the search goes on with the remaining candidates.
Button* TopmostButtonIn(const Transform& t, std::string_view name) {
  if (!t.gameObject().activeInHierarchy()) return nullptr;
  for (int i = t.childCount() - 1; i >= 0; --i)
    if (Button* b = TopmostButtonIn(*t.GetChild(i), name)) return b;
  if (t.gameObject().name() != name) return nullptr;
  Button* b = t.gameObject().GetComponent<Button>();
  return b && b->isActiveAndEnabled() && CentreOnScreen(t) ? b : nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // The listener captures this, so the destructor has to remove it before the object is gone.
  listener_ = engine.GetModule<PointerInput>().AddListener([this](const RawPointerEvent& e) { HandlePointer(e); });
}

EventSystem::~EventSystem() {
  if (PointerInput* input = engine_.FindModule<PointerInput>()) input->RemoveListener(listener_);
}

EventSystem& EventSystem::Current() { return Engine::Current().GetModule<EventSystem>(); }

void EventSystem::HandlePointer(const RawPointerEvent& event) {
  // A press on empty space is recorded too, so this can be true while pressedObject gives null.
  const bool pressed = presses_.count(event.pointerId) > 0;
  switch (event.action) {
    case PointerAction::Down:
      // Down overwrites the entry, so without this release the earlier target would never receive
      // its pointer-up.
      if (pressed) Up(event.pointerId, event.position, false);
      Down(event.pointerId, event.position);
      break;
    case PointerAction::Move:
      if (pressed) Drag(event.pointerId, event.position);
      break;
    case PointerAction::Up:
      if (pressed) Up(event.pointerId, event.position, true);
      break;
  }
}

void EventSystem::Down(int pointerId, Vector2 position) {
  GameObject* widget = ObjectHitAt(position);
  GameObject* downTarget = FindHandlerAbove<IPointerDownHandler>(widget);
  Press press;
  press.clickTarget = FindHandlerAbove<IPointerClickHandler>(widget);
  // A widget that handles clicks but not presses still becomes the target, so it receives the
  // drags and the release.
  press.target = downTarget ? Ref<GameObject>(downTarget) : press.clickTarget;
  press.data.pointerId = pointerId;
  press.data.position = position;
  press.data.pressPosition = position;
  press.data.pressedWidget = widget;
  press.data.pointerPress = press.target;
  // Stored before the handler runs, so pressedObject already knows the press inside OnPointerDown.
  presses_[pointerId] = press;
  // Uses downTarget, not press.target: with no press handler it is null and Execute does nothing.
  Execute<IPointerDownHandler>(downTarget, &IPointerDownHandler::OnPointerDown, press.data);
}

void EventSystem::Drag(int pointerId, Vector2 position) {
  Press& press = presses_.at(pointerId);
  // The delta must be taken before the position is overwritten: moving from (100, 200) to (110,
  // 195) gives (10, -5).
  press.data.delta = position - press.data.position;
  press.data.position = position;
  Execute<IDragHandler>(press.target.Get(), &IDragHandler::OnDrag, press.data);
}

void EventSystem::Up(int pointerId, Vector2 position, bool allowClick) {
  // The pointer must have an entry here, which HandlePointer checks. Removing it before any
  // handler runs means that pressedObject gives null during the release and click calls.
  Press press = presses_.extract(pointerId).mapped();
  press.data.delta = position - press.data.position;
  press.data.position = position;
  // What is under the pointer is judged before the release handlers change anything.
  GameObject* releasedOn = allowClick ? FindHandlerAbove<IPointerClickHandler>(ObjectHitAt(position)) : nullptr;
  Execute<IPointerUpHandler>(press.target.Get(), &IPointerUpHandler::OnPointerUp, press.data);
  // Releasing over a different handler, or over nothing, ends the press without a click.
  if (releasedOn && press.clickTarget == releasedOn)
    Execute<IPointerClickHandler>(releasedOn, &IPointerClickHandler::OnPointerClick, press.data);
}

GameObject* EventSystem::pressedObject(int pointerId) const {
  const auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.target.Get();
}

Button* EventSystem::TopmostButtonNamed(std::string_view name) const {
  const UiSystem* ui = engine_.FindModule<UiSystem>();
  if (!ui) return nullptr;
  const std::vector<Canvas*> canvases = ui->CanvasesInDrawOrder();
  // Reverse draw order, so the canvas on top is searched first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Button* b = TopmostButtonIn((*it)->transform(), name)) return b;
  return nullptr;
}

ClickResult EventSystem::ClickButton(std::string_view objectName) {
  Button* button = TopmostButtonNamed(objectName);
  if (!button) {
    Debug::LogWarning(Concat("click on \"", objectName, "\": no active button of that name"));
    return ClickResult::NotFound;
  }
  const Vector2 centre = ScreenCentreOf(button->transform());
  GameObject* hit = ObjectHitAt(centre);
  // Tests the same point with the same search that Down uses, so a covered button is reported
  // instead of pressing whatever covers it.
  if (FindHandlerAbove<IPointerClickHandler>(hit) != &button->gameObject()) {
    Debug::LogWarning(Concat("click on \"", objectName, "\": ",
                             hit ? Concat("\"", hit->name(), "\" is on top of it")
                                 : std::string("nothing at its centre takes the pointer")));
    return ClickResult::Blocked;
  }
  // Read before the click, because the button's listeners may change it.
  const bool interactable = button->IsInteractable();
  HandlePointer({PointerAction::Down, centre, kScriptedPointerId});
  HandlePointer({PointerAction::Up, centre, kScriptedPointerId});
  return interactable ? ClickResult::Clicked : ClickResult::NotInteractable;
}

}  // namespace engine
