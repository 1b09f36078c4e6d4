/*
 * Registers the config fields under their authored names and hands out a copy with the numbers
 * brought into range.
 */
#include "platform/services/service_settings.h"

#include <algorithm>

#include "platform/core/type_registry.h"

using engine::ServiceConfig;
using engine::ServiceSettings;

ENGINE_COMPONENT(ServiceSettings, "ServiceSettings") {
  t.Field("remoteConfigAddress", &ServiceConfig::remoteConfigAddress);
  t.Field("analyticsCollectorAddress", &ServiceConfig::analyticsCollectorAddress);
  t.Field("requestTimeoutSeconds", &ServiceConfig::requestTimeoutSeconds);
  t.Field("uploadBatchSize", &ServiceConfig::uploadBatchSize);
  t.Field("eventQueueCapacity", &ServiceConfig::eventQueueCapacity);
}

ServiceConfig ServiceSettings::Bounded() const {
  // Copies just the ServiceConfig part, so the component keeps its authored values. A timeout of
  // 30 becomes 5, one of 0 becomes 0.1, and a batch size of -3 becomes 1.
  ServiceConfig bounded = *this;
  bounded.requestTimeoutSeconds = std::clamp(requestTimeoutSeconds, 0.1f, kLongestRequestSeconds);
  bounded.uploadBatchSize = std::max(1, uploadBatchSize);
  bounded.eventQueueCapacity = std::max(1, eventQueueCapacity);
  return bounded;
}
