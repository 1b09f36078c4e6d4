#pragma once
// The log sink of advertising and remote configuration: each line goes to the engine log as
// "[ads]{0}" when the settings asset's ShowDetailAdLog is set, and to a short platform toast when
// ShowAndroidToast is set. The three levels behave alike.
#include <string>

class Logger {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
};
