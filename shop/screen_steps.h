#pragma once
// Small steps the shop and the reward screens all take.
#include "device/audio_manager.h"
#include "gameplay/game_play.h"
#include "platform/core/game_object.h"

namespace shopsteps {

// Switches an object on or off; nothing happens when it is missing or already so.
inline void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The controller's current level, which the analytics events of these screens report.
inline int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

inline void PlaySound(const char* clip) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip, 1);
}

}  // namespace shopsteps
