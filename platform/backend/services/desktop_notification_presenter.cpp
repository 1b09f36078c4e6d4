#include "platform/backend/services/desktop_notification_presenter.h"

#include <libnotify/notify.h>

#include "platform/core/log.h"

namespace engine {

// A notification on the bus and what its action does; kept until the presenter goes, since the
// action can come at any time.
struct DesktopNotificationPresenter::Shown {
  NotifyNotification* notification = nullptr;
  DesktopNotificationPresenter* presenter = nullptr;
  int id = 0;
};

namespace {

void OnAction(NotifyNotification* /*notification*/, char* /*action*/, gpointer data) {
  auto* shown = static_cast<DesktopNotificationPresenter::Shown*>(data);
  shown->presenter->OnOpened(shown->id);
}

}  // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string appName, std::function<void(int)> open)
    : appName_(std::move(appName)), open_(std::move(open)) {}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
  for (Shown* s : shown_) {
    g_object_unref(s->notification);
    delete s;
  }
  if (started_) notify_uninit();
}

void DesktopNotificationPresenter::Show(const LocalNotification& n) {
  if (failed_) return;
  if (!started_) started_ = notify_init(appName_.c_str());
  GError* error = nullptr;
  NotifyNotification* notification = started_ ? notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr) : nullptr;
  if (notification) {
    auto* shown = new Shown{notification, this, n.id};
    shown_.push_back(shown);
    notify_notification_add_action(notification, kOpenAction, "Play", OnAction, shown, nullptr);
    if (notify_notification_show(notification, &error)) return;
  }
  failed_ = true;
  Debug::LogWarning(std::string("desktop notifications: the reminder \"") + n.title + "\" cannot be shown (" +
                    (error ? error->message : "no notification service") + "); reminders are not shown in this run");
  if (error) g_error_free(error);
}

void DesktopNotificationPresenter::Poll() {
  // The bus's answers (an action picked) arrive through the default main context.
  if (!shown_.empty())
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace engine
