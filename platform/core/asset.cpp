/*
 * Derives an asset's name; a path without a slash is returned whole.
 */
#include "platform/core/asset.h"

namespace engine {

std::string Asset::name() const {
  const size_t slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace engine
