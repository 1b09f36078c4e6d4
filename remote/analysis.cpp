/*
 * Awake claims the instance slot before calling Init, which keeps each service in m_services,
 * starts them in list order and only then sets the game's flag.
 */
#include "remote/analysis.h"

#include "framework/game.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(Analysis, "Analysis") {}

void Analysis::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  engine::KeepAcrossSceneLoads(&gameObject());
  Instance = this;
  Init();
}

void Analysis::Init() {
  m_services.push_back(std::make_unique<SocialSdkWrapper>());
  for (const auto& service : m_services) service->Init();
  GGame::Game::SetAnalysisInited(true);
}
