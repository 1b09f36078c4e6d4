// The sound module's entry: the desktop loads it once its first frame is on screen, so that the
// mixer and its codecs are not loaded before. Ownership of the device passes to the caller.
#include "platform/backend/sdl/sdl_audio_device.h"

extern "C" engine::AudioDevice* VandrelOpenSound(std::string& reason) {
  return engine::SdlAudioDevice::Open(reason).release();
}
