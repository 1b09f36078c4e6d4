// The event manager: which receivers a send reaches and in what order, listeners attached once,
// failures logged and passed over, and what Init registers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/event_manager.h"
#include "framework/event_name.h"
#include "framework/event_registry.h"
#include "framework/game.h"
#include "framework/test_event.h"
#include "platform/core/log.h"
#include "platform/device/address_opener.h"
#include "support/game_test.h"

using namespace engine;

namespace {

// The classes below are registered under this module name, so a manager knows them only after
// RegisterEventClasses(kModule); the events that Init registers stay separate.
constexpr const char* kModule = "event_manager_test";

// Receivers say what ran in the log, which keeps the order for the tests to read.
void Say(const std::string& text) { Debug::Log(text); }

struct FirstEvent : AEvent<> {
  void Run() override { Say("event First"); }
};
struct SecondEvent : AEvent<> {
  void Run() override { Say("event Second"); }
};
struct FailingEvent : AEvent<> {
  void Run() override { throw std::runtime_error("the failing event failed"); }
};
// The argument arrives as a pointer because a send may carry an empty std::any, in which case it
// is null. A send with no payload at all does not reach this method.
struct CountEvent : AEvent<int> {
  void Run(const int* a) override { Say(a ? "count " + std::to_string(*a) : "count none"); }
};
// Has no event base on purpose, so that registering the module meets a class it must refuse.
struct NotAnEvent {};

// The order of these lines is the order in which the receivers of "Order" run: First, Failing,
// Second. The failing one stands in the middle so that a test can see the send carry on after it.
GEVENT_CLASS(FirstEvent, kModule, "Order");
GEVENT_CLASS(FailingEvent, kModule, "Order");
GEVENT_CLASS(SecondEvent, kModule, "Order", "Other");
GEVENT_CLASS(CountEvent, kModule, "Count");
GEVENT_CLASS(NotAnEvent, kModule, "Nothing");

// A listener whose log lines carry its name, so that a test with several boards can tell which one
// ran and when.
struct Board {
  std::string name;
  void OnOrder() { Say("listener " + name); }
  void OnEither() { Say("either " + name); }
  void OnData(const std::any& data) { Say("data " + name + " " + (data.has_value() ? "given" : "empty")); }
  void Fail() { throw std::runtime_error("the board " + name + " failed"); }
};

// Each entry ties a method to the event names it listens for. OnEither has two names and so is
// attached twice, once under "Left" and once under "Right".
GEVENT_LISTENERS(Board) {
  t.Method("OnOrder", &Board::OnOrder, {"Order"});
  t.Method("OnEither", &Board::OnEither, {"Left", "Right"});
  t.Method("OnData", &Board::OnData, {"Count"});
  t.Method("Fail", &Board::Fail, {"Fails"});
}

// Attaches another object when it hears "Order".
struct Registrar {
  // Neither object is owned here. Both pointers must be set before "Order" is sent, because
  // OnOrder uses them without a check.
  EventManager* manager = nullptr;
  Board* late = nullptr;
  void OnOrder() { manager->Register(*late); }
};

GEVENT_LISTENERS(Registrar) { t.Method("OnOrder", &Registrar::OnOrder, {"Order"}); }

// Unlike Board, this receiver belongs to a game object, so the engine can destroy it while it is
// still attached.
struct ListeningComponent : Component {
  void OnOrder() { Say("component"); }
};

GEVENT_LISTENERS(ListeningComponent) { t.Method("OnOrder", &ListeningComponent::OnOrder, {"Order"}); }

class EventManagerTest : public gametest::GameTest {
 protected:
  // Starting from the newest sequence number keeps lines logged before this point out of the first
  // Said().
  EventManagerTest() : mark(Debug::LastSequence()) {}
  // The lines logged since the last call, errors marked "error: ".
  std::vector<std::string> Said() {
    std::vector<std::string> lines;
    for (const LogEntry& e : Debug::Since(mark)) {
      lines.push_back((e.level == LogLevel::Error ? "error: " : "") + e.text);
      // Moving the mark past every line read makes the next call return newer lines only. Tests
      // also call Said() and drop the result to clear what the setup logged.
      mark = e.sequence;
    }
    return lines;
  }
  using Lines = std::vector<std::string>;

  uint64_t mark;
};

TEST_F(EventManagerTest, InitRegistersOnlyTheFrameworksOwnEventClasses) {
  EventManager manager;
  EXPECT_EQ(manager.allEvents.size(), 1u);
  manager.Send("EventName.Test");
  EXPECT_EQ(Said(), Lines{"test"});
  std::vector<std::string> opened;
  // The comma expression records the address and then returns true as the handler's result.
  AddressOpener::Current().SetHandler([&](const std::string& a) { return opened.push_back(a), true; });
  for (const char* name : {EventName::StartGameSolo, EventName::StartGameVersus, EventName::GotoShop, EventName::Rate,
                           EventName::ShowRank, "Order"})
    manager.Send(name);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(opened.empty()) << "\"Rate\" runs nothing: the game's classes are not registered";
}

TEST_F(EventManagerTest, TheGamesRateEventOpensTheStorePageOnceRegistered) {
  // The page address is built from the shipped settings, so the content root has to be set before
  // "Rate" is sent.
  AssetStore::Current().SetRoot(gametest::ShippedContent());
  EventManager manager;
  manager.RegisterEventClasses(EventModules::Game);
  std::vector<std::string> opened;
  AddressOpener::Current().SetHandler([&](const std::string& a) { return opened.push_back(a), true; });
  manager.Send(EventName::Rate);
  EXPECT_EQ(opened, Lines{"https://vandrel.org/store/apps/details?id=org.vandrel.parking"});
  for (const char* name : {EventName::StartGameSolo, EventName::StartGameVersus, EventName::GotoShop, EventName::ShowRank})
    manager.Send(name);
  EXPECT_TRUE(Said().empty()) << "the others do nothing";
}

TEST_F(EventManagerTest, EventObjectsRunBeforeListenersEachInRegistrationOrderAndFailuresArePassedOver) {
  EventManager manager;
  manager.RegisterEventClasses(kModule);
  Board a{"a"}, b{"b"};
  manager.Register(a);
  manager.Register(b);
  // Drops the error that registering NotAnEvent logs, which would otherwise head the next list.
  Said();
  manager.Send("Order");
  EXPECT_EQ(Said(), (Lines{"event First", "error: the failing event failed", "event Second", "listener a", "listener b"}));
  manager.Send("Other");
  EXPECT_EQ(Said(), Lines{"event Second"}) << "a class with two names has an instance under each";
}

TEST_F(EventManagerTest, AClassThatIsNoEventIsLoggedAndSkipped) {
  EventManager manager;
  manager.RegisterEventClasses(kModule);
  EXPECT_EQ(Said(), Lines{"error: NotAnEvent 没有继承IEvent"});
  // The refused class leaves no entry under its name, so sending "Nothing" is as silent as sending
  // a name that nobody registered.
  EXPECT_FALSE(manager.allEvents.contains("Nothing"));
  manager.Send("Nothing");
  manager.Send("no such event");
  EXPECT_TRUE(Said().empty());
}

TEST_F(EventManagerTest, ReceiversThatCannotTakeTheSendFailAloneAndTheRestStillRun) {
  EventManager manager;
  manager.RegisterEventClasses(kModule);
  Board a{"a"};
  manager.Register(a);
  Said();
  struct Case {
    const char* what;
    // A callable rather than a payload, because sending without a payload and sending an empty one
    // are different calls with different results.
    std::function<void()> send;
    Lines said;
  };
  // The receivers' signatures decide the outcome. The string "7" is not converted to int, so
  // CountEvent fails, yet OnData takes any payload and still runs. "Order" sent with 1 logs the
  // same error three times, once each for First, Failing and Second, and then the refusal of the
  // board's listener.
  const Case cases[] = {
      {"a payload event sent without one", [&] { manager.Send("Count"); },
       {"error: The method or operation is not implemented.",
        "error: a listener of \"Count\" takes an argument and the event was sent without one"}},
      {"a payload of another type", [&] { manager.Send("Count", std::string("7")); },
       {"error: Specified cast is not valid: the payload is not the event's data type.", "data a given"}},
      {"a payload of the event's type", [&] { manager.Send("Count", 7); }, {"count 7", "data a given"}},
      {"an empty payload", [&] { manager.Send("Count", std::any()); }, {"count none", "data a empty"}},
      {"a data-less event sent with a payload", [&] { manager.Send("Order", 1); },
       {"error: The method or operation is not implemented.", "error: The method or operation is not implemented.",
        "error: The method or operation is not implemented.",
        "error: a listener of \"Order\" takes no argument and the event was sent with one"}},
      {"a listener that throws", [&] { manager.Send("Fails"); }, {"error: the board a failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    EXPECT_EQ(Said(), c.said);
  }
}

TEST_F(EventManagerTest, RegisteringTwiceAttachesEachMethodOncePerNameAndTwoNamesAttachUnderBoth) {
  EventManager manager;
  Board a{"a"};
  manager.Register(a);
  manager.Register(a);
  // The listener table is reached through the class and not through a manager, so the sizes are
  // read from there. A second Register of the same object must leave them at one.
  EXPECT_EQ(EventManager::listeners()["Order"].size(), 1u);
  EXPECT_EQ(EventManager::listeners()["Left"].size(), 1u);
  EXPECT_EQ(EventManager::listeners()["Right"].size(), 1u);
  manager.Send("Left");
  manager.Send("Right");
  EXPECT_EQ(Said(), (Lines{"either a", "either a"}));
}

TEST_F(EventManagerTest, UnregisterDetachesTheObjectAndDestroyedComponentsAndKeepsTheOrder) {
  EventManager manager;
  Board a{"a"}, b{"b"}, c{"c"};
  ListeningComponent* component = GameObject::Create("Listener")->AddComponent<ListeningComponent>();
  manager.Register(a);
  // Attached between a and b, so the later sends show that the order of the others survives when
  // this one goes.
  manager.Register(*component);
  manager.Register(b);
  manager.Register(c);
  manager.Send("Order");
  EXPECT_EQ(Said(), (Lines{"listener a", "component", "listener b", "listener c"}));

  Destroy(&component->gameObject());
  // The frame lets the destruction take effect before the next send. The entry stays in the table,
  // which is why the send can still report it.
  Frames(1);
  manager.Send("Order");  // a destroyed component is not called, and says so
  EXPECT_EQ(Said(), (Lines{"listener a", "error: a listener of \"Order\" belongs to a destroyed object", "listener b",
                           "listener c"}));
  manager.Unregister(b);
  // Four were attached; Unregister(b) takes out b's entry and sweeps away the dead component's,
  // leaving two.
  EXPECT_EQ(EventManager::listeners()["Order"].size(), 2u) << "b's and the destroyed component's are gone";
  manager.Send("Order");
  EXPECT_EQ(Said(), (Lines{"listener a", "listener c"}));
  manager.Unregister(b);  // nothing left of b: no change
  EXPECT_EQ(EventManager::listeners()["Order"].size(), 2u);
}

TEST_F(EventManagerTest, AReceiverMayRegisterDuringASendWhichReachesItFromTheNextSend) {
  EventManager manager;
  Board late{"late"};
  Registrar registrar{&manager, &late};
  manager.Register(registrar);
  manager.Send("Order");
  // The first send attaches the late board but does not call it, so nothing is logged.
  EXPECT_TRUE(Said().empty());
  // The registrar runs again and registers the board a second time, but it is already attached, so
  // one line appears and not two.
  manager.Send("Order");
  EXPECT_EQ(Said(), Lines{"listener late"});
}

TEST_F(EventManagerTest, ListenersAreSharedByTheSessionsManagersUntilOneInitsAgain) {
  EventManager& shared = GGame::Game::EventManager();
  EXPECT_EQ(&shared, &GGame::Game::EventManager()) << "made once, on first use";
  Board a{"a"};
  shared.Register(a);
  EventManager other;  // its Init clears the shared listeners
  shared.Send("Order");
  EXPECT_TRUE(Said().empty());
  // Registering through one manager and sending through the other works because both use the same
  // table.
  other.Register(a);
  shared.Send("Order");
  EXPECT_EQ(Said(), Lines{"listener a"});
}

TEST_F(EventManagerTest, ListenersAreEqualBySameObjectNameAndMethodOfTheKindAsked) {
  Board a{"a"}, b{"b"};
  int method0 = 0, method1 = 0, other = 0;
  // Builds a listener holding both kinds of delegate. The method pointers are just addresses that
  // stand for a method's identity, so the addresses of local ints will do and the callbacks can be
  // empty.
  const auto listener = [](Board& obj, const char* type, const void* m0, const void* m1) {
    return EventListener{ListenerOwner(&obj, nullptr), type, EventDelegate(&obj, m0, [] {}),
                         EventOneParamDelegate(&obj, m1, [](const std::any&) {})};
  };
  const EventListener base = listener(a, "Order", &method0, &method1);
  struct Case {
    const char* what;
    EventListener l;
    bool equal0, equal1;
  };
  const Case cases[] = {
      {"the same", listener(a, "Order", &method0, &method1), true, true},
      {"another object", listener(b, "Order", &method0, &method1), false, false},
      {"another name", listener(a, "Left", &method0, &method1), false, false},
      {"another method without parameters", listener(a, "Order", &other, &method1), false, true},
      {"another method with one", listener(a, "Order", &method0, &other), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second argument picks which delegate is compared: 0 the one without parameters, 1 the
    // one with a payload. A listener that differs only in its first method is therefore unequal
    // for 0 and still equal for 1.
    EXPECT_EQ(base.IsEqual(c.l, 0), c.equal0);
    EXPECT_EQ(base.IsEqual(c.l, 1), c.equal1);
    EXPECT_FALSE(base.IsEqual(c.l, 2)) << "no other kind of listener";
  }
}

}  // namespace
