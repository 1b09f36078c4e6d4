#pragma once
// Named events sent to two kinds of receivers: event objects (one class per event, registered once
// under the event's name, run on every send) and listener methods of any object (attached and
// detached per object). Receivers run in registration order, event objects first; a receiver
// that fails is logged and the next one runs. The manager is the session's, reached through
// GGame::Game::EventManager(); the listeners are shared by every manager of the session.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/event.h"
#include "framework/event_listener.h"

class EventManager {
 public:
  using ListenerMap = std::map<std::string, std::vector<EventListener>>;

  // Creates allEvents, then Init().
  EventManager();

  // Forgets every event object and listener, then registers the framework's own event classes.
  void Init();
  // Registers one module's annotated event classes: an instance per annotation, under its name.
  void RegisterEventClasses(const std::string& module);

  // Attaches every listener method of obj's class (by its dynamic type), each once per event name.
  template <class T>
  void Register(T& obj) {
    RegisterObject(std::type_index(typeid(obj)), AddressOf(obj));
  }
  // Detaches obj's listeners, and those of objects that are gone.
  template <class T>
  void Unregister(T& obj) {
    UnregisterObject(AddressOf(obj));
  }

  void Send(const std::string& type);
  // `a` goes to event objects as the payload and to one-parameter listeners as their argument.
  template <class T>
  void Send(const std::string& type, T&& a) {
    SendPayload(type, std::any(std::forward<T>(a)));
  }

  std::map<std::string, std::vector<std::shared_ptr<IEvent>>> allEvents;
  // The session's listeners, shared by all managers.
  static ListenerMap& listeners();

 private:
  template <class T>
  static void* AddressOf(T& obj) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<void*>(&obj);
    } else {
      return static_cast<void*>(&obj);
    }
  }
  void RegisterObject(std::type_index type, void* self);
  void UnregisterObject(const void* self);
  void SendPayload(const std::string& type, const std::any& a);
  // Event objects, then listeners, in registration order; each failure is logged and passed over.
  void Dispatch(const std::string& type, const std::function<void(IEvent&)>& handle,
                const std::function<void(const EventListener&)>& invoke);
};
