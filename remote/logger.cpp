/*
 * Sends each advertising message to two independent sinks, the engine log and a toast, both
 * switched by the settings asset. The three public methods differ only in the level they hand to
 * Write, which reads the settings anew on each call.
 */
#include "remote/logger.h"

#include "platform/core/log.h"
#include "platform/services/toast.h"
#include "remote/third_part_asset.h"

namespace {

// The three levels write the same line; the engine log keeps the level.
void Write(engine::LogLevel level, const std::string& message) {
  const ThirdPartAsset& settings = ThirdPartAsset::Settings();
  if (settings.ShowDetailAdLog) {
    const std::string line = "[ads]" + message;
    switch (level) {
      case engine::LogLevel::Detail: engine::Debug::LogDetail(line); break;
      case engine::LogLevel::Info: engine::Debug::Log(line); break;
      case engine::LogLevel::Warning: engine::Debug::LogWarning(line); break;
      case engine::LogLevel::Error: engine::Debug::LogError(line); break;
    }
  }
  // The toast does not depend on ShowDetailAdLog and shows the message without the "[ads]" prefix.
  if (settings.ShowAndroidToast) engine::Toast::Show(message);
}

}  // namespace

void Logger::Log(const std::string& message) { Write(engine::LogLevel::Info, message); }
void Logger::LogWarning(const std::string& message) { Write(engine::LogLevel::Warning, message); }
void Logger::LogError(const std::string& message) { Write(engine::LogLevel::Error, message); }
