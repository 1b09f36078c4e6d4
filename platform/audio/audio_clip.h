#pragma once
// AudioClip: a sound. A clip loaded from a WAV file knows its format and length from the
// header; its samples are read only when a device asks for them, so headless runs read none.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"
#include "platform/core/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetType = "audio_clip";

  // Reads the header only; nullptr (logged, naming the file) when it is not a readable WAV file.
  static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& file);
  // A clip made at run time from interleaved 16-bit samples.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                std::vector<int16_t> samples);

  std::string name;  // loaded clips take their file's name (the name sounds are played by)

  float length() const;  // seconds
  int channels() const { return info_.channels; }
  int frequency() const { return info_.sampleRate; }
  uint64_t frames() const { return info_.frames(); }
  // The file the clip was loaded from (empty for clips made at run time).
  const std::filesystem::path& sourceFile() const { return file_; }

  // Interleaved 16-bit samples, read on first use; empty when the file can no longer be read
  // (logged once).
  const std::vector<int16_t>& samples() const;
  bool samplesLoaded() const { return loaded_; }
  // Drops samples read from the file, to be read again if asked for: a device that keeps its own
  // converted copy needs none. Samples of a clip made at run time are kept.
  void ReleaseSamples() const;

 private:
  std::filesystem::path file_;
  WavInfo info_;
  mutable std::vector<int16_t> samples_;
  mutable bool loaded_ = false;
};

}  // namespace engine
