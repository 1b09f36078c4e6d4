// Loaders of the animation assets for the asset store:
//   animation_clip        "<path>.anim.json" (animation/1)
//   animator_controller   "<path>.controller.json" (animator/1); its clips by content path
// A missing file is a missing asset (the store reports it); a bad one is logged here.
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadClip(AssetStore& store, const std::string& contentPath) {
  const auto text = store.ReadFile(contentPath, ".anim.json");
  if (!text) return nullptr;
  std::string error;
  auto clip = ParseAnimationClipFile(contentPath + ".anim.json", *text, error);
  if (!clip) {
    Debug::LogError("animation clip: " + error);
    return nullptr;
  }
  clip->SetPath(contentPath);
  clip->name = clip->Asset::name();
  return clip;
}

std::shared_ptr<Asset> LoadController(AssetStore& store, const std::string& contentPath) {
  const auto text = store.ReadFile(contentPath, ".controller.json");
  if (!text) return nullptr;
  std::string error;
  auto controller = ParseAnimatorControllerFile(
      contentPath + ".controller.json", *text,
      [&store](const std::string& path) { return store.Load<AnimationClip>(path); }, error);
  if (!controller) Debug::LogError("animator controller: " + error);
  return controller;
}

[[maybe_unused]] const bool kRegistered = [] {
  AssetStore::RegisterLoader(AnimationClip::kAssetType, &LoadClip);
  AssetStore::RegisterLoader(AnimatorController::kAssetType, &LoadController);
  return true;
}();

}  // namespace
}  // namespace engine
