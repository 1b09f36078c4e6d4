#pragma once
// The platform's tracking-consent prompt. Only iOS has one; on this platform the component notes
// that and shows nothing.
#include "platform/core/component.h"

class IOSScript : public engine::Component {
 public:
  void Start() override;
  static bool IsIDFAFinished() { return true; }
};
