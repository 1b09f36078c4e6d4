#pragma once
// Short notices to the player. This platform has no toast widget: each one is a log line.
#include <string>

namespace engine {

class Toast {
 public:
  // Writes "toast: <text>" to the debug log.
  static void Show(const std::string& text);
};

}  // namespace engine
