/*
 * Reads WAV files in two steps. ReadWavHeader walks the chunks until it has both the format and
 * the place of the data, then refuses encodings the converter cannot handle; ReadWavSamples takes
 * the resulting WavInfo, loads the data and converts it to 16 bits. The second step relies on the
 * checks of the first, since frames() divides by the channel count and sample width.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Assembles little-endian bytes whatever the host's byte order. The cast keeps a top byte of 0x80
// or more from being shifted into the sign bit of an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavInfo> ReadWavHeader(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "file not found";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false, haveData = false;
  uint16_t format = 0;
  uint64_t at = 12;
  // Chunks may come in either order. Positions are 64-bit, so adding a 32-bit chunk size cannot
  // wrap.
  while (!(haveFormat && haveData) && at + 8 <= fileSize) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    const uint64_t size = U32(head + 4);
    const uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[40] = {};
      // The fields read below need 16 bytes. A longer chunk is read up to the buffer's 40, and the
      // rest is skipped when the position moves on.
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), static_cast<std::streamsize>(std::min<uint64_t>(size, 40)))) {
        error = "damaged format chunk";
        return std::nullopt;
      }
      format = U16(fmt);
      info.channels = U16(fmt + 2);
      info.sampleRate = static_cast<int>(U32(fmt + 4));
      info.bitsPerSample = U16(fmt + 14);
      if (format == kFormatExtensible && size >= 26) format = U16(fmt + 24);  // the sub-format's code
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The loop condition ensures body is at most fileSize, so the subtraction below cannot wrap.
      // With body at 44 in a 1044-byte file, a stored size of 0xFFFFFFFF becomes 1000.
      info.dataOffset = body;
      // Streamed files may leave the size unset: take what the file holds.
      info.dataBytes = std::min(size, fileSize - body);
      haveData = true;
    }
    // A chunk of 5 bytes takes up 6, so the next header is at body + 6.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat || !haveData) {
    error = !haveFormat ? "no format chunk" : "no data chunk";
    return std::nullopt;
  }
  info.isFloat = format == kFormatFloat;
  const bool supported = (format == kFormatPcm && (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                                   info.bitsPerSample == 24 || info.bitsPerSample == 32)) ||
                         (info.isFloat && info.bitsPerSample == 32);
  if (!supported) {
    error = "unsupported sample encoding";
    return std::nullopt;
  }
  // Zero channels would make frames() divide by zero. A rate too large for int turns negative in
  // the cast and is refused here too.
  if (info.channels <= 0 || info.sampleRate <= 0) {
    error = "no channels or no sample rate";
    return std::nullopt;
  }
  return info;
}

bool ReadWavSamples(const std::filesystem::path& file, const WavInfo& info, std::vector<int16_t>& out,
                    std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(info.dataBytes);
  in.seekg(static_cast<std::streamoff>(info.dataOffset));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read the samples";
    return false;
  }
  const size_t width = static_cast<size_t>(info.bitsPerSample / 8);
  // Only whole frames count: 1001 bytes of 16-bit stereo give 250 frames, so 500 samples, and the
  // last byte is ignored.
  const size_t count = info.frames() * static_cast<size_t>(info.channels);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = bytes.data() + i * width;
    if (info.isFloat) {
      float f;
      std::memcpy(&f, p, 4);
      // Scaling by 32767 keeps 1.0 within int16_t; -1.0 becomes -32767.
      out[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    } else if (width == 1) {
      // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      out[i] = static_cast<int16_t>((p[0] - 128) << 8);  // 8-bit samples are unsigned
    } else {
      // A 24-bit sample has width 3, so bytes 1 and 2 are taken and the lowest is dropped without
      // rounding.
      out[i] = static_cast<int16_t>(U16(p + width - 2));  // the top 16 bits of a little-endian sample
    }
  }
  return true;
}

}  // namespace engine
