#include "platform/services/service_settings.h"

#include "platform/core/type_registry.h"

using engine::ServiceSettings;

ENGINE_COMPONENT(ServiceSettings, "ServiceSettings") {
  t.Field("remoteConfigAddress", &ServiceSettings::remoteConfigAddress);
  t.Field("analyticsCollectorAddress", &ServiceSettings::analyticsCollectorAddress);
  t.Field("requestTimeoutSeconds", &ServiceSettings::requestTimeoutSeconds);
  t.Field("uploadBatchSize", &ServiceSettings::uploadBatchSize);
  t.Field("eventQueueCapacity", &ServiceSettings::eventQueueCapacity);
}
