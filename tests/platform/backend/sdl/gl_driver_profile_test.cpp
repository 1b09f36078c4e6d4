#include "platform/backend/sdl/gl_driver_profile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(GlDriverProfileTest, SoftwareRenderersSmoothEdgesAndGpusMultisample) {
  const struct {
    const char* renderer;
    int maxSamples, wanted;
    Antialiasing antialiasing;
    int samples;
    bool trilinear;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4, Antialiasing::EdgeSmoothing, 0, false},
      {"Software Rasterizer", 0, 4, Antialiasing::EdgeSmoothing, 0, false},
      {"softpipe", 4, 0, Antialiasing::None, 0, false},
      {"Some GPU 9000", 8, 4, Antialiasing::Multisample, 4, true},
      {"Some GPU 9000", 2, 4, Antialiasing::Multisample, 2, true},  // what the driver allows
      {"Some GPU 9000", 1, 4, Antialiasing::None, 0, true},
      {"Some GPU 9000", 8, 1, Antialiasing::None, 0, true},
  };
  for (const auto& c : cases) {
    const DriverProfile p = ChooseDriverProfile(c.renderer, c.maxSamples, c.wanted);
    const std::string what = std::string(c.renderer) + ", max " + std::to_string(c.maxSamples) + ", wanted " +
                             std::to_string(c.wanted);
    EXPECT_EQ(p.antialiasing, c.antialiasing) << what;
    EXPECT_EQ(p.samples, c.samples) << what;
    EXPECT_EQ(p.trilinear, c.trilinear) << what;
  }
}

}  // namespace
