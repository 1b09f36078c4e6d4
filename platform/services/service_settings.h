#pragma once
// Where the game's own services live on the network: a settings asset in the content (a one-object
// template whose root carries this component, "Settings/Services"). An empty address means no
// network for that service: remote configuration fails its fetch as a device offline does, and
// analytics events stay in the queue.
#include <string>

#include "platform/core/component.h"

namespace engine {

// The settings as the services take them.
struct ServiceConfig {
  // The longest a request may take; longer settings are cut to this.
  static constexpr float kLongestRequestSeconds = 5;

  std::string remoteConfigAddress;        // GET: the document set (docs/services.md)
  std::string analyticsCollectorAddress;  // POST: batches of queued events
  float requestTimeoutSeconds = kLongestRequestSeconds;
  int uploadBatchSize = 100;
  int eventQueueCapacity = 10000;
};

// The settings asset's component: the fields of ServiceConfig, as authored.
class ServiceSettings : public Component, public ServiceConfig {
 public:
  static constexpr const char* kAssetPath = "Settings/Services";

  // The authored values within their bounds: a timeout of 0.1 to 5 seconds, sizes of at least 1.
  ServiceConfig Bounded() const;
};

}  // namespace engine
