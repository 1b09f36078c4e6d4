#pragma once
// Lowers the top edge of a full-width rectangle below the notch of the phones that have one.
#include "platform/core/component.h"

class UIRectLayout : public engine::Component {
 public:
  static constexpr float kNotchHeight = 44;
  void Awake() override;
};
