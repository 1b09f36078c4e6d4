#pragma once
// Listener methods as the event manager keeps them: a method bound to its object, and the record
// of one method attached under one event name.
#include <any>
#include <functional>
#include <string>

#include "platform/core/object.h"

// A method bound to its object. Two delegates are equal when they bind the same method of the
// same object; an empty one binds nothing.
template <class Signature>
class BoundMethod {
 public:
  BoundMethod() = default;
  BoundMethod(const void* target, const void* method, std::function<Signature> call)
      : target_(target), method_(method), call_(std::move(call)) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  template <class... Args>
  void operator()(Args&&... args) const {
    call_(std::forward<Args>(args)...);
  }
  friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
    return a.target_ == b.target_ && a.method_ == b.method_;
  }

 private:
  const void* target_ = nullptr;
  const void* method_ = nullptr;  // the method's entry in its class's listener table
  std::function<Signature> call_;
};

using EventDelegate = BoundMethod<void()>;
using EventOneParamDelegate = BoundMethod<void(const std::any& eventData)>;

// The object a listener belongs to. An engine object (a component) is followed by a handle, so a
// destroyed one counts as gone; any other object must be unregistered before it goes.
class ListenerOwner {
 public:
  ListenerOwner() = default;
  ListenerOwner(const void* address, engine::Object* engineObject)
      : address_(address), engineObject_(engineObject), followed_(engineObject != nullptr) {}

  bool Is(const void* address) const { return address_ == address; }
  // Nothing, or an engine object that has been destroyed.
  bool IsGone() const { return !address_ || (followed_ && !engineObject_); }
  friend bool operator==(const ListenerOwner& a, const ListenerOwner& b) { return a.address_ == b.address_; }

 private:
  const void* address_ = nullptr;
  engine::RefBase engineObject_;
  bool followed_ = false;
};

struct EventListener {
  ListenerOwner obj;
  std::string type;
  EventDelegate funcDelegate;                // set for a method without parameters
  EventOneParamDelegate funcOneParamDelegate;  // set for a method with one parameter

  // Same object, same event name and, for paramNum 0 or 1, the same method of that kind.
  bool IsEqual(const EventListener& l, int paramNum) const {
    if (!(obj == l.obj) || type != l.type) return false;
    if (paramNum == 1) return funcOneParamDelegate == l.funcOneParamDelegate;
    if (paramNum == 0) return funcDelegate == l.funcDelegate;
    return false;
  }
};
