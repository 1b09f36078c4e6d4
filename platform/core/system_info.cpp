/*
 * Keeps the device model in one function-local string, made on first use with a default.
 */
#include "platform/core/system_info.h"

namespace engine {
namespace {
std::string& Model() {
  static std::string model = "Desktop";
  return model;
}
}  // namespace

const std::string& SystemInfo::deviceModel() { return Model(); }
void SystemInfo::SetDeviceModel(std::string model) { Model() = std::move(model); }

}  // namespace engine
