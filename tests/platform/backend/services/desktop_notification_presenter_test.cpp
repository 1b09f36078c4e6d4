// Reminders on the desktop's notification service, against a bus and a notification server of the
// test's own: a private session bus (dbus-daemon) and a server that records what it is asked to show
// and can pick a notification's action, as a player would.
#include "platform/backend/services/desktop_notification_presenter.h"

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"

// posix_spawnp wants the child's environment as an argument, and POSIX leaves this declaration to
// the program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A session bus of its own, gone with the test.
class PrivateBus {
 public:
  // Starts the daemon with its standard output on a pipe and reads the address it prints there.
  // When the pipe or the daemon fails, address() stays empty, which the tests check first.
  PrivateBus() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Without forking, the daemon keeps the process id that posix_spawnp returned, so the
    // destructor's signal reaches it.
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"), const_cast<char*>("--nofork"),
                    const_cast<char*>("--print-address=1"), nullptr};
    if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // pipe if the daemon exits without printing.
    close(out[1]);
    char buffer[512] = {};
    size_t used = 0;
    // The address may arrive in pieces, so reading goes on until a newline. The last byte of the
    // zeroed buffer is never written, which keeps the text terminated for strcspn.
    while (used < sizeof buffer - 1) {
      const ssize_t n = read(out[0], buffer + used, sizeof buffer - 1 - used);
      if (n <= 0) break;
      used += static_cast<size_t>(n);
      if (std::memchr(buffer, '\n', used)) break;
    }
    close(out[0]);
    address_.assign(buffer, strcspn(buffer, "\n"));
  }
  ~PrivateBus() {
    // A pid of 0 means nothing was started, and kill with 0 would signal the test's whole process
    // group.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = 0;
  std::string address_;
};

// GLib checks incoming calls and replies against this description, so the format strings in OnCall
// have to match its argument types.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/></method>
  <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>)";

// The desktop's notification server, on a thread of its own.
class NotificationServer {
 public:
  struct Shown {
    std::string app, summary, body;
    std::vector<std::string> actions;
  };

  // Waits until Run has finished its setup, whether or not it worked, so a test does not call the
  // service before it is there.
  explicit NotificationServer(const std::string& address) {
    // The thread starts in the body because thread_ is declared before the mutex and flags that
    // Run uses. The address is copied into the lambda, so the thread does not depend on the
    // caller's string.
    thread_ = std::thread([this, address] { Run(address); });
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return ready_; });
  }
  ~NotificationServer() {
    // Run returns only once its loop is stopped, so the quit has to come before the join. Without
    // a connection there is no loop and Run ends by itself.
    if (loop_) g_main_loop_quit(loop_);
    thread_.join();
  }
  // Tells whether the request for the bus name got a reply; ready_ only says that setup is over,
  // and is set after a failure too.
  bool ready() const { return owned_; }
  std::vector<Shown> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  // The player picks the action of notification `id`.
  void PickAction(uint32_t id, const std::string& action) {
    // No destination is named, so the signal goes to whoever on the bus has subscribed to it.
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, action.c_str()), nullptr);
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  }

 private:
  static void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* args,
                     GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<NotificationServer*>(self);
    const std::string name = method;
    if (name == "GetCapabilities") {
      const char* caps[] = {"actions", "body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "vandrel", "1", "1.2"));
    } else if (name == "Notify") {
      const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      GVariantIter* actions = nullptr;
      GVariant* hints = nullptr;
      gint32 timeout = 0;
      // The strings read with &s still belong to `args` and are not freed, while the action
      // iterator and the hints are handed over and are released below. Shown copies the strings,
      // so it outlives the call.
      g_variant_get(args, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
      Shown shown{app, summary, body, {}};
      for (const char* a = nullptr; g_variant_iter_next(actions, "&s", &a);) shown.actions.push_back(a);
      g_variant_iter_free(actions);
      g_variant_unref(hints);
      {
        std::lock_guard lock(server->mutex_);
        // Recorded before the reply goes out, so a client that has its answer finds the entry in
        // shown().
        server->shown_.push_back(shown);
      }
      // The id is the number of notifications so far: the first gets 1, the id the test passes to
      // PickAction. `replaces` is ignored, so each call adds an entry.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", static_cast<guint32>(server->shown_.size())));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  void Run(const std::string& address) {
    GMainContext* context = g_main_context_new();
    // GLib delivers the object's calls in the context that is the thread's default at
    // registration, so this must come before the object is registered.
    g_main_context_push_thread_default(context);
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (connection_) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
      static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
      // The object is registered before the name is requested, so whoever finds the name also
      // finds something to call.
      g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
          nullptr);
      owned_ = reply != nullptr;
      if (reply) g_variant_unref(reply);
      g_dbus_node_info_unref(node);
      loop_ = g_main_loop_new(context, FALSE);
    }
    {
      // Setting the flag under the mutex keeps the constructor from missing the wake-up, and makes
      // owned_, loop_ and connection_, all written earlier, visible to the test's thread.
      std::lock_guard lock(mutex_);
      ready_ = true;
    }
    changed_.notify_all();
    // OnCall runs from inside this loop, on this thread, until the destructor quits it.
    if (loop_) g_main_loop_run(loop_);
    if (loop_) g_main_loop_unref(loop_);
    if (connection_) g_object_unref(connection_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  bool owned_ = false;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::vector<Shown> shown_;
};

// The id 7 differs from the 1 that the server gives out, so a mix-up of the two shows. The emoji
// in the title checks that text beyond ASCII arrives whole.
engine::LocalNotification Reminder() {
  return {7, "🚙We need a driver now!", "Only somebody who can park is OK!", {}, "", "icon_0", "channel_id"};
}

TEST(DesktopNotificationPresenter, ShowsTheReminderAndItsActionStartsTheGame) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  NotificationServer server(bus.address());
  ASSERT_TRUE(server.ready());
  std::vector<int> opened;
  {
    // The inner block ends the presenter while the server and the bus are still running.
    engine::DesktopNotificationPresenter presenter("Vandrel", [&](int id) { opened.push_back(id); });
    presenter.Show(Reminder());
    const std::vector<NotificationServer::Shown> shown = server.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].app, "Vandrel");
    EXPECT_EQ(shown[0].summary, "🚙We need a driver now!");
    EXPECT_EQ(shown[0].body, "Only somebody who can park is OK!");
    // The list alternates keys and labels: "open" is what comes back in the signal, "Play" is what
    // the player reads.
    EXPECT_THAT(shown[0].actions, testing::ElementsAre("open", "Play"));
    server.PickAction(1, "open");
    // The signal crosses the bus in its own time, so the presenter is polled until the callback
    // has run, for 3 seconds at most.
    for (auto until = Clock::now() + std::chrono::seconds(3); opened.empty() && Clock::now() < until;) {
      presenter.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_THAT(opened, testing::ElementsAre(7)) << "the action names the reminder it came from";
}

TEST(DesktopNotificationPresenter, WithoutANotificationServiceTheReminderIsLoggedOnceAndDropped) {
  PrivateBus bus;  // a bus on which nobody serves notifications
  ASSERT_FALSE(bus.address().empty());
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  const uint64_t mark = engine::Debug::LastSequence();
  engine::DesktopNotificationPresenter presenter("Vandrel", nullptr);
  presenter.Show(Reminder());
  presenter.Show(Reminder());
  presenter.Poll();
  int lines = 0;
  // Adds 1 for each log entry with the phrase. Two reminders are shown, so a count of 1 proves
  // that the second stayed quiet.
  for (const engine::LogEntry& e : engine::Debug::Since(mark)) lines += e.text.find("cannot be shown") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
