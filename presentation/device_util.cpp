/*
 * Checks the model name first and the screen size second, so any screen of 1125 x 2436 or 720 x
 * 1560 pixels counts, in either orientation.
 */
#include "presentation/device_util.h"

#include "platform/camera/screen.h"
#include "platform/core/strings.h"
#include "platform/core/system_info.h"

bool DeviceUtil::IsIphoneXDevice() {
  const std::string& model = engine::SystemInfo::deviceModel();
  if (engine::StartsWith(model, "iPhone10") || engine::StartsWith(model, "iPhone11")) return true;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if ((w == 2436 && h == 1125) || (w == 1125 && h == 2436)) return true;
  return (w == 720 && h == 1560) || (w == 1560 && h == 720);
}
