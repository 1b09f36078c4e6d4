#pragma once
// A fresh engine with a 1080×1920 screen, helpers that build canvases and boxes at screen
// positions, and components that record the pointer events they get.
#include <gtest/gtest.h>

#include "platform/camera/screen.h"

#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace uitest {

class UiTest : public enginetest::EngineTest {
 protected:
  UiTest() { engine::Screen::SetSize(1080, 1920); }

  // A screen-size canvas without a scaler: canvas units are pixels.
  engine::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    engine::GameObject* go = engine::CreateUiObject(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  // A box whose lower-left corner is at (x, y) of its parent's lower-left corner.
  static engine::RectTransform& Place(engine::GameObject& go, float x, float y, float w, float h) {
    auto& rt = static_cast<engine::RectTransform&>(go.transform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({w, h});
    return rt;
  }

  engine::Image* Box(const char* name, engine::Transform& parent, float x, float y, float w, float h) {
    engine::GameObject* go = engine::CreateUiObject(name, &parent);
    Place(*go, x, y, w, h);
    return go->AddComponent<engine::Image>();
  }

  void Tap(engine::Vector2 p, int id = 0) {
    Input().QueueDown(p, id);
    Input().QueueUp(p, id);
    Frames(1);
  }
  static engine::PointerInput& Input() { return engine::PointerInput::Current(); }
};

// Appends "<object>.<event>" for every pointer event it implements.
class EventLog {
 public:
  std::vector<std::string> lines;
  void Add(const engine::Component& c, const char* what) { lines.push_back(c.gameObject().name() + "." + what); }
};

class DownHandler : public engine::Component, public engine::IPointerDownHandler {
 public:
  EventLog* log = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { log->Add(*this, "down"); }
};

class ClickHandler : public engine::Component, public engine::IPointerClickHandler {
 public:
  EventLog* log = nullptr;
  void OnPointerClick(engine::PointerEventData&) override { log->Add(*this, "click"); }
};

// Handles all four, and notes where the engine's pointer was when each event arrived.
class TouchRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
 public:
  EventLog* log = nullptr;
  std::vector<engine::Vector2> pointerAt;
  std::vector<engine::PointerEventData> events;
  void OnPointerDown(engine::PointerEventData& e) override { Note(e, "down"); }
  void OnDrag(engine::PointerEventData& e) override { Note(e, "drag"); }
  void OnPointerUp(engine::PointerEventData& e) override { Note(e, "up"); }
  void OnPointerClick(engine::PointerEventData& e) override { Note(e, "click"); }

 private:
  void Note(const engine::PointerEventData& e, const char* what) {
    log->Add(*this, what);
    pointerAt.push_back(engine::PointerInput::Current().position());
    events.push_back(e);
  }
};

}  // namespace uitest
