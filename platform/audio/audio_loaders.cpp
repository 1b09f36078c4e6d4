// Loader of sound clips for the asset store: "<path>.wav", header only (the samples are read
// when a device asks for them). A missing file is a missing asset (the store reports it).
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/content/asset_store.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadAudioClip(AssetStore& store, const std::string& contentPath) {
  const auto file = store.Resolve(contentPath, ".wav");
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
  auto clip = AudioClip::FromWavFile(*file);
  if (!clip) return nullptr;
  clip->SetPath(contentPath);
  clip->name = clip->Asset::name();  // the name sounds are played by
  return clip;
}

[[maybe_unused]] const bool kRegistered = (AssetStore::RegisterLoader(AudioClip::kAssetType, &LoadAudioClip), true);

}  // namespace
}  // namespace engine
