#pragma once
// The event system: turns pointer events into calls on the widgets' pointer handlers (see
// pointer_handlers.h for the routing rules).
//
// It listens to PointerInput, so it acts in the engine's Input phase, after the physics steps and
// before the per-frame calls. Each pointer id is tracked on its own: a second down of a pointer
// that is already down first releases the earlier press (without a click).
#include <map>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class Button;

enum class ClickResult {
  Clicked,          // the button took the click and ran its bindings and listeners
  NotInteractable,  // the click reached the button, which ignored it
  Blocked,          // something else is on top of the button's centre, or nothing there takes clicks
  NotFound,         // no active button of that name on a canvas
};

class EventSystem : public EngineModule {
 public:
  // The pointer id of presses made by ClickButton.
  static constexpr int kScriptedPointerId = -1;

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  static EventSystem& Current();

  // Routes one pointer event (PointerInput calls this for each queued event).
  void HandlePointer(const RawPointerEvent& event);

  // Presses and releases the pointer at the centre of the topmost active button named so whose
  // centre is on screen, through the same routing as a finger (for tests and the headless runner; call it between frames).
  ClickResult ClickButton(std::string_view objectName);

  // The object that took the press of this pointer, or nullptr when it is not pressed on one.
  GameObject* pressedObject(int pointerId) const;

 private:
  struct Press {
    PointerEventData data;
    Ref<GameObject> target;       // the object that took the press: drags and the release go there
    Ref<GameObject> clickTarget;  // the click handler above the pressed widget
  };

  void Down(int pointerId, Vector2 position);
  void Drag(int pointerId, Vector2 position);
  void Up(int pointerId, Vector2 position, bool allowClick);
  Button* TopmostButtonNamed(std::string_view name) const;

  Engine& engine_;
  int listener_ = 0;
  std::map<int, Press> presses_;
};

}  // namespace engine
