#pragma once
// Reading WAV files: the header alone (to know a clip's length without decoding it), and the
// samples when something needs them. PCM of 8, 16, 24 or 32 bits and 32-bit float are read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  bool isFloat = false;
  uint64_t dataOffset = 0;  // of the sample data in the file
  uint64_t dataBytes = 0;
  uint64_t frames() const { return dataBytes / static_cast<uint64_t>(channels * (bitsPerSample / 8)); }
  double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// The format and where the samples are; nullopt with `error` set when the file is not a WAV
// file this reader understands.
std::optional<WavInfo> ReadWavHeader(const std::filesystem::path& file, std::string& error);
// The samples, interleaved by channel, as 16-bit values.
bool ReadWavSamples(const std::filesystem::path& file, const WavInfo& info, std::vector<int16_t>& out,
                    std::string& error);

}  // namespace engine
