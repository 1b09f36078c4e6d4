#pragma once
// The annotations the event manager reads, written down as tables (C++ has no reflection):
//
//   GEVENT_CLASS(TestEvent, EventModules::Framework, "EventName.Test");   // an event class and its names
//
//   GEVENT_LISTENERS(Screen) {                                            // an object's listener methods
//     t.Method("OnRate", &Screen::OnRate, {"Rate"});                      // void OnRate()
//     t.Method("OnData", &Screen::OnData, {"Recharge", "Refund"});        // void OnData(const std::any&)
//   }
//
// A listener table belongs to the class it names: an object is looked up by its dynamic type, and
// the methods must be reachable from the table (public, or the class befriends it).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/event.h"
#include "platform/core/object.h"

// The modules an event class belongs to. The manager registers the framework's own.
namespace EventModules {
inline constexpr const char* Framework = "framework";
inline constexpr const char* Game = "game";
}  // namespace EventModules

struct EventClassInfo {
  std::string className;
  std::string module;
  std::vector<std::string> names;  // one per annotation, in order
  // A new instance made with the parameterless constructor, or nullptr when the class is no IEvent.
  std::shared_ptr<IEvent> (*create)() = nullptr;
};

class EventClassRegistry {
 public:
  static EventClassRegistry& Get();

  template <class T>
  bool Register(std::string className, std::string module, std::vector<std::string> names) {
    classes_.push_back({std::move(className), std::move(module), std::move(names), &Create<T>});
    return true;
  }
  const std::vector<EventClassInfo>& classes() const { return classes_; }

 private:
  template <class T>
  static std::shared_ptr<IEvent> Create() {
    auto instance = std::make_shared<T>();
    if constexpr (std::is_base_of_v<IEvent, T>) {
      return instance;
    } else {
      return nullptr;
    }
  }
  std::vector<EventClassInfo> classes_;
};

struct ListenerMethodInfo {
  std::string name;
  std::vector<std::string> events;  // one per annotation, in order
  int paramNum = 0;                 // 0 or 1
  // The method bound to an object of the table's class (the address of the object itself).
  std::function<std::function<void()>(void* self)> bind0;
  std::function<std::function<void(const std::any&)>(void* self)> bind1;
};

struct ListenerTypeInfo {
  std::vector<ListenerMethodInfo> methods;
  engine::Object* (*asEngineObject)(void* self) = nullptr;  // for engine objects only
};

template <class T>
class ListenerTableFor {
 public:
  explicit ListenerTableFor(ListenerTypeInfo& info) : info_(info) {}

  void Method(std::string name, void (T::*method)(), std::vector<std::string> events) {
    ListenerMethodInfo m{std::move(name), std::move(events), 0, {}, {}};
    m.bind0 = [method](void* self) { return std::function<void()>([self, method] { (static_cast<T*>(self)->*method)(); }); };
    info_.methods.push_back(std::move(m));
  }
  void Method(std::string name, void (T::*method)(const std::any&), std::vector<std::string> events) {
    ListenerMethodInfo m{std::move(name), std::move(events), 1, {}, {}};
    m.bind1 = [method](void* self) {
      return std::function<void(const std::any&)>(
          [self, method](const std::any& eventData) { (static_cast<T*>(self)->*method)(eventData); });
    };
    info_.methods.push_back(std::move(m));
  }

 private:
  ListenerTypeInfo& info_;
};

class ListenerRegistry {
 public:
  static ListenerRegistry& Get();

  template <class T>
  bool Register(void (*describe)(ListenerTableFor<T>&)) {
    ListenerTypeInfo& info = types_[std::type_index(typeid(T))];
    if constexpr (std::is_base_of_v<engine::Object, T>)
      info.asEngineObject = [](void* self) -> engine::Object* { return static_cast<T*>(self); };
    ListenerTableFor<T> table(info);
    describe(table);
    return true;
  }
  // The listener methods of a class, or nullptr when it has none.
  const ListenerTypeInfo* Find(std::type_index type) const {
    const auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::type_index, ListenerTypeInfo> types_;  // nodes stay put: entries are ids
};

#define GEVENT_CAT_INNER(a, b) a##b
#define GEVENT_CAT(a, b) GEVENT_CAT_INNER(a, b)

// Annotates an event class with its module and one or more event names.
#define GEVENT_CLASS(Type, Module, ...)                                                 \
  [[maybe_unused]] static const bool GEVENT_CAT(kGEventClass_, __COUNTER__) =           \
      ::EventClassRegistry::Get().Register<Type>(#Type, Module, {__VA_ARGS__})

#define GEVENT_LISTENERS_IMPL(Type, Id)                                                              \
  static void GEVENT_CAT(GEventDescribe_, Id)(::ListenerTableFor<Type> & t);                         \
  [[maybe_unused]] static const bool GEVENT_CAT(kGEventListeners_, Id) =                             \
      ::ListenerRegistry::Get().Register<Type>(&GEVENT_CAT(GEventDescribe_, Id));                    \
  static void GEVENT_CAT(GEventDescribe_, Id)([[maybe_unused]] ::ListenerTableFor<Type> & t)

// Lists a class's listener methods on `t`, in the braces that follow.
#define GEVENT_LISTENERS(Type) GEVENT_LISTENERS_IMPL(Type, __COUNTER__)
