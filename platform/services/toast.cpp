/*
 * Turns each notice into one prefixed debug log line.
 */
#include "platform/services/toast.h"

#include "platform/core/log.h"

namespace engine {

void Toast::Show(const std::string& text) { Debug::Log("toast: " + text); }

}  // namespace engine
