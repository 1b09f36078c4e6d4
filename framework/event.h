#pragma once
// Event objects: one class per named event, registered once and run on every send of that name.
// AEvent<> is the base of events without data, AEvent<T> of events that carry a T.
#include <any>
#include <stdexcept>

class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual void Handle() = 0;
  // `a` is the payload of the send; empty when the sender gave none.
  virtual void Handle(const std::any& a) = 0;
};

// What an event object throws when it is sent in a form it does not take.
class EventNotImplemented : public std::logic_error {
 public:
  EventNotImplemented() : std::logic_error("The method or operation is not implemented.") {}
};

class EventPayloadMismatch : public std::invalid_argument {
 public:
  EventPayloadMismatch() : std::invalid_argument("Specified cast is not valid: the payload is not the event's data type.") {}
};

template <class T = void>
class AEvent;

template <>
class AEvent<void> : public IEvent {
 public:
  void Handle() override { Run(); }
  void Handle(const std::any&) override { throw EventNotImplemented(); }
  virtual void Run() = 0;
};

template <class T>
class AEvent : public IEvent {
 public:
  void Handle() override { throw EventNotImplemented(); }
  void Handle(const std::any& a) override {
    if (!a.has_value()) return Run(nullptr);
    const T* value = std::any_cast<T>(&a);
    if (!value) throw EventPayloadMismatch();
    Run(value);
  }
  // `a` is nullptr when the send carried an empty payload.
  virtual void Run(const T* a) = 0;
};
