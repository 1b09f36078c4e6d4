#pragma once
// The placeholder strip under the banner: a rectangle anchored at the bottom of the interface,
// sized once, a frame after it first runs, to the settings asset's banner height and margins
// (the banner height becomes 35 for the rest of the run). One per session: a second copy destroys
// its canvas.
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/core/routine.h"
#include "platform/ui/rect_transform.h"

class UIBanner : public engine::Component {
 public:
  static inline engine::EngineInstance<UIBanner> Instance;

  // Content: the object holding the placeholder's canvas, and the strip.
  engine::Ref<engine::GameObject> BannerCanvas;
  engine::Ref<engine::RectTransform> Banner;

  void Show();
  void Hide();
  // Sizes again a frame from now, when the strip is shown.
  void ResetSize();
  float GetDeviceScale() const { return 1; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ResetSizeCo();
  void UpdateSize();

  engine::RoutineHandle m_resize;
};
