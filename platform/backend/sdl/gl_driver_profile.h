#pragma once
// How to draw on the driver at hand. A GPU multisamples for nothing to speak of; a software
// renderer pays for every sample and every texture tap on the CPU, so it gets a smoothing pass
// over the finished picture instead and cheaper mipmap filtering, which at phone size look the
// same, and draws the depth of its opaque surfaces before their colours, so that it shades only
// the one that shows at each pixel.
#include <string_view>

namespace engine {

enum class Antialiasing { None, Multisample, EdgeSmoothing };

struct DriverProfile {
  bool software = false;
  Antialiasing antialiasing = Antialiasing::None;
  int samples = 0;     // with Multisample
  bool trilinear = true;  // blend between mipmap levels
  bool depthFirst = false;  // opaque surfaces' depth drawn before their colours
};

// `renderer` is the driver's GL_RENDERER string, `maxSamples` its GL_MAX_SAMPLES; `wantedSamples`
// is what the settings ask for (below 2: no anti-aliasing at all).
DriverProfile ChooseDriverProfile(std::string_view renderer, int maxSamples, int wantedSamples);

}  // namespace engine
