#pragma once
// The analytics SDK as the game uses it: design, progression and resource events, timers, and
// remote values with a ready query and an updated event. The social SDK's app activations and the
// remote-configuration service's named events are sent through it too: one stream of events.
//
// Every event sent is also kept, as the JSON of the call, for the headless runner and tests:
//   {"kind": "design", "id": "Ad:inter_click"}
//   {"kind": "progression", "status": "complete", "strings": ["game", "level", "3"]}
//   {"kind": "resource", "flow": "sink", "currency": "gold", "amount": 250, "itemType": "skin", "itemId": "skin_7"}
//   {"kind": "named", "name": "[qv]init ads"}
//   {"kind": "activation"}
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/json_fwd.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

struct SentEvent {
  uint64_t sequence = 0;
  std::string json;  // the call, as above
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  // Starts the SDK: its remote values begin to load.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void NewDesignEvent(const std::string& eventId) = 0;
  // Two or three progression strings.
  virtual void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& progression) = 0;
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewNamedEvent(const std::string& name) = 0;
  virtual void NewActivationEvent() = 0;

  // Timers by name, in real seconds; stopping answers the milliseconds it ran (0 if unknown).
  virtual void StartTimer(const std::string& name) = 0;
  virtual void PauseTimer(const std::string& name) = 0;
  virtual void ResumeTimer(const std::string& name) = 0;
  virtual int64_t StopTimer(const std::string& name) = 0;

  virtual bool IsRemoteConfigsReady() const = 0;
  virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& fallback) const = 0;
  // Called on the main thread each time new remote values arrive.
  virtual void SubscribeRemoteConfigsUpdated(std::function<void()> handler) = 0;

  // Events with a sequence number greater than `after`, oldest first (the latest 4096 are kept).
  virtual std::vector<SentEvent> EventsSince(uint64_t after) const = 0;
};

}  // namespace engine
