#pragma once
// The tutorial overlay: a pop-up whose own image takes the touches and hands their begin and end
// to the controller (drags are not passed), over a guide object placed in the lot. Only the
// guide's first step is shown; the first touch hides its finger.
#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"
#include "screens/ui_screen.h"

class GuideScreen : public UISingletonScreen<GuideScreen>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> GuideTemplate;
  engine::Ref<engine::GameObject> Guide;

  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Whether the overlay itself takes the touches; when not, they reach what lies below it.
  void SetInControl(bool inControl);

 private:
  engine::GameObject* GuideChild(const char* path) const;
};
