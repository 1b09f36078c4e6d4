/*
 * Runs ChooseDriverProfile over a table of renderer strings and sample counts and checks the whole
 * profile it returns; the driver's answers are plain values here, so no GL context is opened.
 */
#include "platform/backend/sdl/gl_driver_profile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(GlDriverProfileTest, SoftwareRenderersSmoothEdgesAndDrawDepthFirstGpusMultisample) {
  const struct {
    const char* renderer;
    // On a GPU the smaller of the two wins: max 2 with wanted 4 gives 2, and a result of 1 means
    // no antialiasing. Edge smoothing does not depend on maxSamples: it is expected even at 0.
    int maxSamples, wanted;
    Antialiasing antialiasing;
    // Stays 0 unless multisampling is chosen, even where the driver allows 4.
    int samples;
    bool trilinear;
    bool depthFirst;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4, Antialiasing::EdgeSmoothing, 0, false, true},
      {"Software Rasterizer", 0, 4, Antialiasing::EdgeSmoothing, 0, false, true},
      {"softpipe", 4, 0, Antialiasing::None, 0, false, true},
      {"Some GPU 9000", 8, 4, Antialiasing::Multisample, 4, true, false},
      {"Some GPU 9000", 2, 4, Antialiasing::Multisample, 2, true, false},  // what the driver allows
      {"Some GPU 9000", 1, 4, Antialiasing::None, 0, true, false},
      {"Some GPU 9000", 8, 1, Antialiasing::None, 0, true, false},
  };
  for (const auto& c : cases) {
    const DriverProfile p = ChooseDriverProfile(c.renderer, c.maxSamples, c.wanted);
    // Several rows share a renderer string, so the counts are needed to tell which one failed.
    const std::string what = std::string(c.renderer) + ", max " + std::to_string(c.maxSamples) + ", wanted " +
                             std::to_string(c.wanted);
    EXPECT_EQ(p.antialiasing, c.antialiasing) << what;
    EXPECT_EQ(p.samples, c.samples) << what;
    EXPECT_EQ(p.trilinear, c.trilinear) << what;
    EXPECT_EQ(p.depthFirst, c.depthFirst) << what;
  }
}

}  // namespace
