/*
 * Plays clips through SDL_mixer, with its channels as the voices. Open starts the audio subsystem
 * and the mixer and reads back the output format, which Convert aims for. Play gets a chunk from
 * ChunkFor, which converts a clip on first use and keeps the result in `sounds_`, then starts it
 * on a free channel under a new id. Stop, IsPlaying and SetVolume find the channel again through
 * ChannelOf, so an id whose sound has ended has no effect.
 */
#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/backend/sdl/stderr_capture.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;  // voices at once; more are refused (id 0)
constexpr size_t kConversionSlack = 64 * 1024;  // beyond the estimate of what a conversion makes

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& reason) {
  // The sound libraries print what they tried on stderr (ALSA lists every card it misses); the
  // caller reports the outcome in one line, so their lines go to the log.
  StderrCapture probe;
  const bool opened = OpenMixer(reason);
  LogCaptured(probe, "sound");
  if (!opened) return nullptr;
  // Made only once the mixer is open, because the destructor closes the mixer and the subsystem.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // The device may run in another format than the one asked for, so the real values are read back.
  Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
  Mix_AllocateChannels(kChannels);
  // `voices_` is indexed by mixer channel, so its size has to match the number allocated.
  device->voices_.resize(kChannels);
  return device;
}

bool SdlAudioDevice::OpenMixer(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = Mix_GetError();
    // Undoes the init above, so a failed open leaves nothing for the caller to close.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  // -1 means every channel. Playback stops before the chunks, and then the sample bytes in
  // `sounds_`, go away.
  Mix_HaltChannel(-1);
  for (auto& [key, sound] : sounds_) Mix_FreeChunk(static_cast<Mix_Chunk*>(sound.chunk));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs `channels` and `frequency` above zero, as it divides by both; ChunkFor checks them first.
bool SdlAudioDevice::Convert(const std::vector<int16_t>& samples, int channels, int frequency, std::vector<uint8_t>& out,
                             std::string& problem) const {
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), frequency, format_,
                                               static_cast<Uint8>(channels_), frequency_);
  if (!stream) return (problem = SDL_GetError()), false;
  // A piece at a time into room for what it makes: converted whole, a clip needs room for several
  // times that (for the music more than 5 MB, the largest block of heap the game asked for).
  const uint64_t frames = samples.size() / static_cast<size_t>(channels);
  out.clear();
  // One second of mono at 22050 Hz for 16-bit stereo at 44100 Hz comes to 22050 * 44100 / 22050 *
  // 2 * 2 = 176400 bytes, plus the slack. Multiplying in 64 bits before dividing avoids overflow
  // and early rounding.
  out.reserve(static_cast<size_t>(frames * static_cast<uint64_t>(frequency_) / static_cast<uint64_t>(frequency) *
                                  static_cast<uint64_t>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8)) +
              kConversionSlack);
  const auto drain = [&] {
    for (int ready; (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
      const size_t at = out.size();
      out.resize(at + static_cast<size_t>(ready));
      const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
      // Trims the room to what really arrived; a negative result is an error and adds nothing.
      out.resize(at + static_cast<size_t>(std::max(got, 0)));
      if (got <= 0) return got == 0;
    }
    return true;
  };
  // 4096 whole frames, so no frame is split between two puts.
  const size_t piece = 4096 * static_cast<size_t>(channels);
  bool ok = true;
  for (size_t i = 0; ok && i < samples.size(); i += piece) {
    const size_t count = std::min(piece, samples.size() - i);
    ok = SDL_AudioStreamPut(stream, samples.data() + i, static_cast<int>(count * sizeof(int16_t))) == 0 && drain();
  }
  // The stream can hold back samples while it resamples; the flush releases them and the last
  // drain collects them.
  ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
  // Read before the stream is freed, while the message is still that of the failed call.
  if (!ok) problem = SDL_GetError();
  SDL_FreeAudioStream(stream);
  return ok;
}

void* SdlAudioDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = sounds_.find(clip.get());
  // The key is a bare address, which a new clip can reuse after the old one is gone. The weak
  // pointer tells them apart: an expired one locks to null and does not match.
  if (it != sounds_.end() && it->second.clip.lock() == clip) return it->second.chunk;
  if (it != sounds_.end()) {  // another clip once lived at this address
    // Freed before the erase, which destroys the bytes the chunk points into.
    Mix_FreeChunk(static_cast<Mix_Chunk*>(it->second.chunk));
    sounds_.erase(it);
  }
  const std::vector<int16_t>& samples = clip->samples();
  if (samples.empty() || clip->channels() <= 0 || clip->frequency() <= 0) return nullptr;
  Sound sound;
  sound.clip = clip;
  std::string problem;
  if (!Convert(samples, clip->channels(), clip->frequency(), sound.data, problem)) {
    Debug::LogWarning("sound " + clip->name + " cannot be converted: " + problem);
    return nullptr;
  }
  clip->ReleaseSamples();  // the chunk plays the converted copy
  // The chunk refers to these bytes without copying them, so `sound.data` must live, unchanged, as
  // long as the chunk.
  sound.chunk = Mix_QuickLoad_RAW(sound.data.data(), static_cast<Uint32>(sound.data.size()));
  if (!sound.chunk) return nullptr;
  void* chunk = sound.chunk;
  // Moving a vector hands over its buffer, so the chunk's pointer into it stays good.
  sounds_[clip.get()] = std::move(sound);
  return chunk;
}

VoiceId SdlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
  if (!chunk) return 0;
  // The first -1 asks for any free channel; as the loop count, -1 repeats without end and 0 plays
  // once. With no channel free the result is -1 and the sound is refused.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(voices_.size())) return 0;
  // The new id replaces that of the sound which had the channel before, so an old id cannot reach
  // the new sound.
  voices_[static_cast<size_t>(channel)] = {nextId_++, std::clamp(volume, 0.0f, 1.0f)};
  ApplyVolume(channel);
  return voices_[static_cast<size_t>(channel)].id;
}

// A sound that ends by itself leaves its id in place, so the mixer is asked whether the channel
// still plays.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t c = 0; c < voices_.size(); ++c)
    if (voices_[c].id == voice) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  return -1;
}

void SdlAudioDevice::ApplyVolume(int channel) {
  const float v = voices_[static_cast<size_t>(channel)].volume * master_;
  // The added half rounds to the nearest step: 0.7 of 128 is 89.6 and becomes 90.
  Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<size_t>(channel)].id = 0;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  // Stored without the master volume, so a later master change can be applied to it afresh.
  voices_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (size_t c = 0; c < voices_.size(); ++c)
    if (voices_[c].id != 0) ApplyVolume(static_cast<int>(c));
}

}  // namespace engine
