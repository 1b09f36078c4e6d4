/*
 * Turns a clip name into a playing sound. The name is looked up in a dictionary filled from
 * audioClips and, on a miss, from the asset store; the clip then goes to a pooled source, and a
 * routine watches that source until it falls silent. A source's enabled flag is its pool state:
 * enabled means taken, disabled means free for the next sound. Init builds the dictionary and the
 * template source on first use, so sounds may be requested before Start.
 */
#include "device/audio_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_store.h"
#include "platform/core/clone.h"
#include "platform/core/log.h"

using namespace engine;

ENGINE_COMPONENT(AudioManager, "AudioManager") {
  t.Field("audioClips", &AudioManager::audioClips);
  t.Field("clipResourcePath", &AudioManager::clipResourcePath);
  t.Field("emptySourceCount", &AudioManager::emptySourceCount);
  t.Handler("PlayButtonSound", &AudioManager::PlayButtonSound);
}

void AudioManager::Awake() {
  if (Instance && Instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  Debug::Log("[AudioManager] Awake");
  Instance = this;
}

void AudioManager::Start() { Init(); }

void AudioManager::OnDestroy() {
  if (baseSource) Destroy(&baseSource->gameObject());
  // A duplicate that Awake destroyed must not clear the reference to the live manager.
  if (Instance.Get() == this) Instance = nullptr;
}

void AudioManager::Init() {
  if (baseSource) return;  // a sound asked for before the first run set it up already
  // This template stays out of audioSourceList, so it is never handed out or trimmed;
  // GetOneEmptySource clones it.
  GameObject* base = GameObject::Create("BaseAudioSource", gameObject().scene());
  base->transform().SetParent(&transform(), false);
  AudioSource* source = base->AddComponent<AudioSource>();
  source->playOnAwake = true;
  source->loop = false;
  baseSource = source;
  for (const std::shared_ptr<AudioClip>& clip : audioClips) {
    if (!clip) continue;
    // emplace keeps the first clip of a name; a later one is logged and left out of the
    // dictionary.
    if (!audioClipDic.emplace(clip->name, clip).second)
      Debug::LogError("AudioManager: two authored clips are named \"" + clip->name + "\"");
  }
}

std::shared_ptr<AudioClip> AudioManager::GetClipByName(const std::string& clipName) {
  Init();
  if (const auto it = audioClipDic.find(clipName); it != audioClipDic.end()) return it->second;
  Debug::Log("<color=blue> 未序列化该音效 </color>" + clipName);
  if (clipResourcePath.empty()) {
    Debug::Log("<color=blue> Resources路径为空 </color>" + clipName);
    return nullptr;
  }
  // With the default path, "Horn" loads "AudioClip/Horn". A loaded clip is cached under the
  // requested name; a failure is not, so the next request tries again.
  std::shared_ptr<AudioClip> clip = AssetStore::Current().Load<AudioClip>(clipResourcePath + "/" + clipName);
  if (!clip) {
    Debug::Log("<color=red> Resources加载失败 </color>" + clipName);
    return nullptr;
  }
  audioClipDic[clipName] = clip;
  return clip;
}

void AudioManager::PlaySound(const std::string& clipName, float volume) { PlaySound(clipName, Vector3{}, volume); }

void AudioManager::PlaySound(const std::string& clipName, const Vector3& pos, float volume) {
  PlaySound(GetClipByName(clipName), pos, volume);
}

void AudioManager::PlaySound(const std::shared_ptr<AudioClip>& clip, const Vector3& pos, float volume) {
  if (!clip) return;
  AudioSource* source = PlaySource(clip, false, pos, volume);
  StartRoutine(DisableSource(source));
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
  return PlaySoundLoop(clipName, Vector3{}, volume);
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, const Vector3& pos, float volume) {
  const std::shared_ptr<AudioClip> clip = GetClipByName(clipName);
  if (!clip) return nullptr;
  AudioSource* source = PlaySource(clip, true, pos, volume);
  // Once the caller stops this source, the routine disables it and it may be reused or destroyed,
  // so the pointer must not be used after that.
  StartRoutine(DisableSource(source));
  return source;
}

void AudioManager::PlayButtonSound() { PlaySound("按钮", 1.0f); }

AudioSource* AudioManager::PlaySource(const std::shared_ptr<AudioClip>& clip, bool loop, const Vector3& pos,
                                      float volume) {
  AudioSource* source = GetOneEmptySource();
  source->transform().SetPosition(pos);
  source->loop = loop;
  source->clip = clip;
  source->volume = volume;
  source->Play();
  return source;
}

AudioSource* AudioManager::GetOneEmptySource() {
  Init();
  for (const Ref<AudioSource>& s : audioSourceList)
    if (s && !s->enabled()) {
      s->SetEnabled(true);
      return s.Get();
    }
  AudioSource* clone = Instantiate(*baseSource, &transform());
  audioSourceList.emplace_back(clone);
  return clone;
}

// Holds a Ref because the source may be destroyed between two frames; the check after each wait
// then ends the routine.
Routine AudioManager::DisableSource(Ref<AudioSource> audioSource) {
  for (;;) {
    co_await Wait::EndOfFrame();
    if (!audioSource) co_return;
    if (!audioSource->isPlaying()) {
      // Disabled before the trim, so that this source already counts as idle there.
      audioSource->SetEnabled(false);
      DestroyEmptySource();
      co_return;
    }
  }
}

// With emptySourceCount 3, a pool of three is left alone, while a pool of four with one playing
// shrinks to that one.
void AudioManager::DestroyEmptySource() {
  if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) return;
  std::erase_if(audioSourceList, [](const Ref<AudioSource>& s) {
    if (!s) return true;
    if (s->enabled()) return false;
    Destroy(&s->gameObject());
    return true;
  });
}
