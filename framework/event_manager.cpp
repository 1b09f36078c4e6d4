/*
 * Delivers a named event to two kinds of receiver: event objects in the manager's own allEvents,
 * and listener methods in a ListenerTable that hangs on the current engine. What can be registered
 * comes from the static tables of event_registry.h; Init fills the event objects, and Register
 * adds an object's listeners later. Both forms of Send go through Dispatch and differ in the two
 * callbacks they hand it.
 */
#include "framework/event_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

#include "framework/event_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

struct ListenerTable : engine::EngineModule {
  explicit ListenerTable(engine::Engine&) {}
  EventManager::ListenerMap byName;
};

// Runs one receiver; what it throws is logged and goes no further.
void RunCaught(const std::function<void()>& receive) {
  try {
    receive();
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  } catch (...) {
    engine::Debug::LogError("an event receiver failed with an unknown error");
  }
}

// Copies of the receivers, so that a receiver may register or unregister while a send runs.
template <class Map>
auto ReceiversOf(const Map& map, const std::string& type) {
  const auto it = map.find(type);
  // A name nobody registered gives an empty list, so sending it does nothing, and the lookup adds
  // no entry to the map.
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

EventManager::EventManager() { Init(); }

EventManager::ListenerMap& EventManager::listeners() {
  return engine::Engine::Current().GetModule<ListenerTable>().byName;
}

// Run it before objects register: the listener map is shared, so listeners attached earlier,
// through this manager or another, are dropped and come back only with a new Register.
void EventManager::Init() {
  allEvents.clear();
  listeners().clear();
  RegisterEventClasses(EventModules::Framework);
}

void EventManager::RegisterEventClasses(const std::string& module) {
  for (const EventClassInfo& info : EventClassRegistry::Get().classes()) {
    if (info.module != module) continue;
    for (const std::string& name : info.names) {
      // One instance per name: a class annotated with two names gets two objects, which share no
      // member state.
      std::shared_ptr<IEvent> event = info.create();
      if (!event) {
        engine::Debug::LogError(info.className + " 没有继承IEvent");
        continue;
      }
      std::vector<std::shared_ptr<IEvent>>& list = allEvents[name];
      if (std::find(list.begin(), list.end(), event) == list.end()) list.push_back(std::move(event));
    }
  }
}

void EventManager::RegisterObject(std::type_index type, void* self) {
  const ListenerTypeInfo* info = ListenerRegistry::Get().Find(type);
  // The lookup is by exact type, so an object of a derived class without a table of its own
  // attaches nothing, even when its base class has one.
  if (!info) return;
  const ListenerOwner owner(self, info->asEngineObject ? info->asEngineObject(self) : nullptr);
  for (const ListenerMethodInfo& method : info->methods) {
    for (const std::string& name : method.events) {
      EventListener listener{owner, name, {}, {}};
      // Just one of the two delegates is filled, and the callbacks in Send and SendPayload test
      // for it. A std::function can't be compared with another, so the delegate also takes the
      // object and the address of its table entry.
      if (method.paramNum == 1) {
        listener.funcOneParamDelegate = EventOneParamDelegate(self, &method, method.bind1(self));
      } else {
        listener.funcDelegate = EventDelegate(self, &method, method.bind0(self));
      }
      std::vector<EventListener>& list = listeners()[name];
      const bool attached = std::any_of(list.begin(), list.end(), [&](const EventListener& l) {
        return l.IsEqual(listener, method.paramNum);
      });
      if (!attached) list.push_back(std::move(listener));
    }
  }
}

// Goes through the lists of all names without consulting the class's table. A send already under
// way works on its own copy, so a listener detached midway can still be called by it.
void EventManager::UnregisterObject(const void* self) {
  for (auto& [name, list] : listeners())
    std::erase_if(list, [self](const EventListener& l) { return l.obj.Is(self) || l.obj.IsGone(); });
}

void EventManager::Dispatch(const std::string& type, const std::function<void(IEvent&)>& handle,
                            const std::function<void(const EventListener&)>& invoke) {
  for (const std::shared_ptr<IEvent>& event : ReceiversOf(allEvents, type))
    if (event) RunCaught([&] { handle(*event); });
  // This copy is taken after the event objects have run: a listener attached by one of them still
  // gets this event, while one attached by another listener waits for the next send.
  for (const EventListener& listener : ReceiversOf(listeners(), type))
    RunCaught([&] {
      // Thrown inside RunCaught, so it ends as a log line and the sender doesn't see it.
      if (listener.obj.IsGone()) throw std::runtime_error("a listener of \"" + type + "\" belongs to a destroyed object");
      invoke(listener);
    });
}

void EventManager::Send(const std::string& type) {
  Dispatch(type, [](IEvent& event) { event.Handle(); }, [&](const EventListener& listener) {
    // A mismatch concerns this listener alone: with one plain and one one-parameter listener on
    // "Rate", Send("Rate") calls the first and logs the second.
    if (!listener.funcDelegate)
      throw std::invalid_argument("a listener of \"" + type + "\" takes an argument and the event was sent without one");
    listener.funcDelegate();
  });
}

void EventManager::SendPayload(const std::string& type, const std::any& a) {
  Dispatch(type, [&](IEvent& event) { event.Handle(a); }, [&](const EventListener& listener) {
    if (!listener.funcOneParamDelegate)
      throw std::invalid_argument("a listener of \"" + type + "\" takes no argument and the event was sent with one");
    listener.funcOneParamDelegate(a);
  });
}
