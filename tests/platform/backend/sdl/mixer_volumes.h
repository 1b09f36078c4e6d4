#pragma once
// What the mixer itself plays at: the volume (0..128) of each of its channels that is playing.
#include <SDL_mixer.h>

#include <vector>

namespace mixertest {

inline std::vector<int> PlayingChannelVolumes() {
  std::vector<int> volumes;
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
  return volumes;
}

}  // namespace mixertest
