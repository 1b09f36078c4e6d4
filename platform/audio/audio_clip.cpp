/*
 * Makes clips from a WAV header or from samples in memory. A clip from FromWavFile starts with
 * loaded_ false, so the first samples() call reads the file, and ReleaseSamples can put it back in
 * that state. A clip from FromSamples starts loaded and has no file to go back to.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<WavInfo> info = ReadWavHeader(file, error);
  if (!info) {
    Debug::LogError(Concat("sound ", file.string(), ": ", error));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->file_ = file;
  clip->info_ = *info;
  clip->name = file.stem().string();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<int16_t> samples) {
  // The channel test comes first so the modulo cannot divide by zero. With 2 channels, 6 samples
  // make 3 frames and 5 are refused; an empty vector passes.
  if (channels <= 0 || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Debug::LogError(Concat("sound \"", name, "\": ", samples.size(), " samples do not make whole frames of ", channels,
                           " channels at ", frequency, " Hz"));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->info_.channels = channels;
  clip->info_.sampleRate = frequency;
  clip->info_.bitsPerSample = 16;
  clip->info_.dataBytes = samples.size() * 2;
  clip->samples_ = std::move(samples);
  clip->loaded_ = true;
  return clip;
}

float AudioClip::length() const { return info_.channels > 0 ? static_cast<float>(info_.lengthSeconds()) : 0.0f; }

const std::vector<int16_t>& AudioClip::samples() const {
  if (loaded_) return samples_;
  // Set before the read, so a failed read is not repeated on each later call.
  loaded_ = true;
  std::string error;
  if (!ReadWavSamples(file_, info_, samples_, error)) {
    samples_.clear();
    Debug::LogError(Concat("sound ", file_.string(), ": ", error));
  }
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  if (file_.empty() || samples_.empty()) return;  // made at run time, or unreadable: not read (nor logged) again
  // clear() would keep the capacity; swapping with an empty temporary frees it. References handed
  // out by samples() then see an empty vector.
  std::vector<int16_t>().swap(samples_);
  loaded_ = false;
}

}  // namespace engine
