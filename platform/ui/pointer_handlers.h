#pragma once
// What a component implements to receive pointer events from the event system, and what each
// event carries.
//
// A press goes to the topmost widget under the pointer and from there up its parents to the
// first object with a component that handles it; drags and the release go to the object that
// took the press; a click goes to the first click handler above the pressed widget, when the
// pointer is released over that same handler. Every active and enabled component of the target
// object that implements the interface is called, in component order.
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;        // this event's screen point (pixels, origin bottom-left, y up)
  Vector2 delta;           // since the previous event of this press
  Vector2 pressPosition;   // where the press began
  Ref<GameObject> pressedWidget;  // the widget the press landed on
  Ref<GameObject> pointerPress;   // the object that took the press
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace engine
