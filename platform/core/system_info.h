#pragma once
// What the program knows of the device it runs on. Front ends set what their platform reports;
// the desktop and the headless runner keep the defaults.
#include <string>

namespace engine {

class SystemInfo {
 public:
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);
};

}  // namespace engine
