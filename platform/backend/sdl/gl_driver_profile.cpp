/*
 * Tells software renderers from GPUs by the driver's name and picks the anti-aliasing to match:
 * edge smoothing with no multisamples for the first, the wanted multisamples within the driver's
 * limit for the second.
 */
#include "platform/backend/sdl/gl_driver_profile.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "software"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

DriverProfile ChooseDriverProfile(std::string_view renderer, int maxSamples, int wantedSamples) {
  DriverProfile p;
  p.software = IsSoftwareRenderer(renderer);
  if (p.software) {
    p.trilinear = false;
    p.depthFirst = true;
    if (wantedSamples >= 2) p.antialiasing = Antialiasing::EdgeSmoothing;
    return p;
  }
  // Wanted 8 with a limit of 4 gives 4; a result of 1 is dropped to 0, leaving None.
  p.samples = std::clamp(wantedSamples, 0, maxSamples);
  if (p.samples >= 2) p.antialiasing = Antialiasing::Multisample;
  else p.samples = 0;
  return p;
}

}  // namespace engine
