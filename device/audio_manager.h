#pragma once
// Plays short sound effects by clip name from a pool of audio sources that grows with the number
// of overlapping sounds and is trimmed again once it holds more than a few idle ones.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/math/vector.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Component {
 public:
  // The live manager; a second one destroys its object at creation.
  static inline engine::EngineInstance<AudioManager> Instance;

  void PlaySound(const std::string& clipName, float volume);
  void PlaySound(const std::string& clipName, const engine::Vector3& pos, float volume);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& pos, float volume);
  // Plays looping; the caller stops the returned source to end it (none when the clip is unknown).
  engine::AudioSource* PlaySoundLoop(const std::string& clipName, float volume);
  engine::AudioSource* PlaySoundLoop(const std::string& clipName, const engine::Vector3& pos, float volume);
  void PlayButtonSound();
  // Drops every idle source once the pool holds more than emptySourceCount.
  void DestroyEmptySource();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  std::string clipResourcePath = "AudioClip";
  int emptySourceCount = 3;

  const std::vector<engine::Ref<engine::AudioSource>>& Pool() const { return audioSourceList; }

 private:
  void Init();
  std::shared_ptr<engine::AudioClip> GetClipByName(const std::string& clipName);
  engine::AudioSource* PlaySource(const std::shared_ptr<engine::AudioClip>& clip, bool loop, const engine::Vector3& pos,
                                  float volume);
  engine::AudioSource* GetOneEmptySource();
  engine::Routine DisableSource(engine::Ref<engine::AudioSource> audioSource);

  engine::Ref<engine::AudioSource> baseSource;
  std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDic;
};
