#pragma once
// The framework's own event class, registered by every manager's Init: it logs "test". And the
// data classes declared for event payloads.
#include <string>

#include "framework/event.h"

class TestEvent : public AEvent<> {
 public:
  void Run() override;
};

class EventData {
 public:
  virtual ~EventData() = default;
};

class RechargeEventData : public EventData {
 public:
  std::string identifier;
};
