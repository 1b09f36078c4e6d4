#pragma once
// The bootstrap of the analytics start-up services (the social SDK): one per session, it runs
// them when it is created and then marks the analytics as initialised. A second copy destroys
// itself without starting anything.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "remote/social_sdk_wrapper.h"

class Analysis : public engine::Component {
 public:
  static inline engine::EngineInstance<Analysis> Instance;

  void Awake() override;

 private:
  void Init();

  std::vector<std::unique_ptr<IAnalysis>> m_services;
};
