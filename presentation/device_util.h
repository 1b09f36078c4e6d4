#pragma once
// Recognises phones whose screen has a notch, for the layout correction of the screens.
class DeviceUtil {
 public:
  static bool IsIphoneXDevice();
};
