#pragma once
// The desktop's browser, through SDL (which starts the system's opener without a shell).
#include <string>

namespace engine {

// False when no browser could be started.
bool OpenInBrowser(const std::string& address);

}  // namespace engine
