/*
 * Builds small WAV files byte by byte, writes them into a scratch directory and checks what the
 * clip reader makes of them. Wav() turns a WavLayout into a complete file, so a test changes just
 * the header fields it is about, or edits the finished bytes where the damage can't be expressed
 * as a layout. The clips load in two steps: the header gives length, channels and rate, and the
 * samples are read when samples() is first called. The last tests cover releasing those samples
 * again and clips made directly from values in memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"
#include "tests/support/scratch_dir.h"

using namespace engine;

namespace {

// Appends the low byte first, whatever the byte order of the host, because WAV fields are
// little-endian.
void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
// The low half goes first, so 8000 (0x1F40) becomes the bytes 40 1F 00 00.
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// The encoding cases fill this by position, as in {1, 1, 8000, 16, samples, false, true}, so a
// field added or moved in the middle shifts their values.
struct WavLayout {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  std::string samples;          // raw bytes of the data chunk
  bool extraChunkFirst = false;  // a chunk the reader must skip before the format
  bool extensible = false;
};

std::string Wav(const WavLayout& w) {
  std::string body = "WAVE";
  if (w.extraChunkFirst) {
    // The chunk declares 3 bytes but occupies 4, since RIFF chunks start on even offsets. A reader
    // that moved on by the declared size alone would take the padding zero for the start of the
    // next chunk's name.
    body += "LIST";
    Put32(body, 3);
    body += std::string("abc") + '\0';  // odd size, padded
  }
  body += "fmt ";
  // The extensible format adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes
  // it announces.
  Put32(body, w.extensible ? 40 : 16);
  Put16(body, w.extensible ? 0xFFFE : w.format);
  Put16(body, w.channels);
  Put32(body, w.rate);
  // Bytes per second, then bytes per frame: 1000 Hz, 2 channels and 16 bits give 4000 and 4.
  Put32(body, w.rate * w.channels * w.bits / 8);
  Put16(body, static_cast<uint16_t>(w.channels * w.bits / 8));
  Put16(body, w.bits);
  if (w.extensible) {
    Put16(body, 22);
    Put16(body, w.bits);
    Put32(body, 0);
    Put16(body, w.format);  // the sub-format's first two bytes are the format code
    // Completes the 16-byte sub-format, of which the format code took the first two.
    body += std::string(14, '\0');
  }
  body += "data";
  Put32(body, static_cast<uint32_t>(w.samples.size()));
  body += w.samples;
  std::string file = "RIFF";
  // The RIFF size counts what follows the size field, "WAVE" included, which is exactly the body.
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::string Int16Samples(std::initializer_list<int16_t> values) {
  std::string s;
  for (int16_t v : values) Put16(s, static_cast<uint16_t>(v));
  return s;
}

TEST(WavTest, LengthComesFromTheHeaderAlone) {
  enginetest::ScratchDir dir;
  WavLayout layout;
  layout.channels = 2;
  layout.rate = 1000;
  layout.samples = std::string(2 * 2 * 250, '\0');  // 250 stereo frames: 0.25 s
  layout.extraChunkFirst = true;
  const auto clip = AudioClip::FromWavFile(dir.Write("car_contact.wav", Wav(layout)));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "car_contact");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 1000);
  EXPECT_EQ(clip->frames(), 250u);
  // Checked after the length and format queries, so it also proves that none of them loaded the
  // samples.
  EXPECT_FALSE(clip->samplesLoaded());
}

// Whatever the source width, the top 16 bits survive. Eight-bit data is unsigned around 128, so
// 255 becomes 127 << 8 and 0 becomes -32768; 24-bit 00 34 12 loses its low byte and gives 0x1234.
// Floats fit a scale of 32767 with rounding: 0.5 gives 16384 and -1 gives -32767.
TEST(WavTest, SamplesOfEachEncodingBecomeSixteenBit) {
  enginetest::ScratchDir dir;
  const auto bytes = [](std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
  };
  float floats[2] = {0.5f, -1.0f};
  std::string floatBytes(reinterpret_cast<const char*>(floats), sizeof(floats));
  const struct {
    const char* name;
    WavLayout layout;
    std::vector<int16_t> expected;
  } cases[] = {
      {"pcm16", {1, 1, 8000, 16, Int16Samples({1000, -2000})}, {1000, -2000}},
      {"pcm8", {1, 1, 8000, 8, bytes({128, 255, 0})}, {0, 127 << 8, -32768}},
      {"pcm24", {1, 1, 8000, 24, bytes({0x00, 0x34, 0x12, 0x00, 0x00, 0x80})}, {0x1234, -32768}},
      {"pcm32", {1, 1, 8000, 32, bytes({0, 0, 0x34, 0x12})}, {0x1234}},
      {"float", {3, 1, 8000, 32, floatBytes}, {16384, -32767}},
      {"extensible", {1, 1, 8000, 16, Int16Samples({7}), false, true}, {7}},
  };
  for (const auto& c : cases) {
    const auto clip = AudioClip::FromWavFile(dir.Write(std::string(c.name) + ".wav", Wav(c.layout)));
    ASSERT_NE(clip, nullptr) << c.name;
    // The call to samples() is what loads them, so the check of samplesLoaded() has to come after
    // it.
    EXPECT_EQ(clip->samples(), c.expected) << c.name;
    EXPECT_TRUE(clip->samplesLoaded());
  }
}

TEST(WavTest, FilesItCannotReadAreRefused) {
  enginetest::ScratchDir dir;
  WavLayout adpcm;
  adpcm.format = 2;
  adpcm.samples = "abcd";
  WavLayout noRate;
  noRate.rate = 0;
  std::string noData = Wav(WavLayout{});
  // Cuts the file just before the data chunk's name, leaving a valid format chunk and a RIFF size
  // that promises more than is there.
  noData = noData.substr(0, noData.find("data"));
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"text", "hello, not a sound", "not a WAV file"},
      {"adpcm", Wav(adpcm), "unsupported sample encoding"},
      {"nodata", noData, "no data chunk"},
      {"norate", Wav(noRate), "no channels or no sample rate"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadWavHeader(dir.Write(std::string(c.name) + ".wav", c.bytes), error).has_value()) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  EXPECT_EQ(AudioClip::FromWavFile(dir.path() / "missing.wav"), nullptr);
}

TEST(WavTest, ADataSizeLargerThanTheFileIsCutToWhatIsThere) {
  enginetest::ScratchDir dir;
  WavLayout layout;
  layout.rate = 4;
  layout.samples = Int16Samples({1, 2, 3, 4});
  std::string bytes = Wav(layout);
  // Steps over the four letters of the chunk name to its size field.
  const size_t size = bytes.find("data") + 4;
  bytes.replace(size, 4, std::string(4, '\xff'));  // as streamed files leave it
  const auto clip = AudioClip::FromWavFile(dir.Write("stream.wav", bytes));
  ASSERT_NE(clip, nullptr);
  // Four mono frames at 4 Hz last one second; taking the declared size at its word would give a
  // huge length.
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST(WavTest, TheShippedSoundsAreReadable) {
  const auto content = std::filesystem::path(__FILE__).parent_path() / "../../../content";
  const auto clip = AudioClip::FromWavFile(content / "AudioClip/car_contact.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.25f, 0.001f);
  EXPECT_EQ(clip->frequency(), 22050);
  // samples() holds one value per channel and frame, so the two counts agree only for a mono file.
  EXPECT_EQ(clip->samples().size(), clip->frames());
}

// A device that keeps its own converted copy drops the clip's; a file's come back as they were,
// samples made at run time stay.
TEST(AudioClipTest, ReleasedSamplesAreReadAgainFromTheFileOnly) {
  enginetest::ScratchDir dir;
  WavLayout layout;
  layout.rate = 4;
  layout.samples = Int16Samples({1, -2, 3, -4});
  const auto file = AudioClip::FromWavFile(dir.Write("four.wav", Wav(layout)));
  ASSERT_NE(file, nullptr);
  const std::vector<int16_t> read = file->samples();
  ASSERT_EQ(read, (std::vector<int16_t>{1, -2, 3, -4}));
  file->ReleaseSamples();
  EXPECT_FALSE(file->samplesLoaded());
  // This call reads the file a second time, so the scratch directory must still exist here.
  EXPECT_EQ(file->samples(), read);

  const auto made = AudioClip::FromSamples("beep", 1, 100, {5, 6});
  made->ReleaseSamples();
  EXPECT_EQ(made->samples(), (std::vector<int16_t>{5, 6}));
}

TEST(AudioClipTest, MadeFromSamples) {
  // The values are interleaved: 100 of them in 2 channels are 50 frames, half a second at 100 Hz.
  // Three values cannot fill whole stereo frames, and a rate of zero gives no length, so both are
  // refused below.
  const auto clip = AudioClip::FromSamples("beep", 2, 100, std::vector<int16_t>(100));
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_TRUE(clip->sourceFile().empty());
  EXPECT_EQ(AudioClip::FromSamples("odd", 2, 100, std::vector<int16_t>(3)), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("none", 1, 0, {}), nullptr);
}

}  // namespace
