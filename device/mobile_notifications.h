#pragma once
// The daily reminder. Once per session, when it first runs, the component reports a start from a
// notification to analytics, replaces any pending reminder by one that fires at noon at least a
// day later, with one of seven messages picked at random. A second copy destroys itself.
#include <array>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/core/wall_clock.h"

class MobileNotifications : public engine::Component {
 public:
  static inline engine::EngineInstance<MobileNotifications> Instance;

  struct Message {
    const char* title;
    const char* text;
  };
  static const std::array<Message, 7> kMessages;
  static constexpr const char* kChannelId = "channel_id";

  void Awake() override;
  void Start() override;

  // Noon of the next day, or of the day after when that is less than 24 hours away.
  static engine::LocalTime FireTime(engine::LocalTime now);
};
