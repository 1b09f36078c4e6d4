/*
 * Holds scheduled notifications in a list, mirrored to a profile file after each change, and moves
 * them to the shown list when their time comes. A hook in the engine's Input phase drives this: it
 * polls the presenter each frame and looks for due entries about once a second. The pace follows
 * the engine's unscaled time, while being due is judged by the wall clock.
 */
#include "platform/services/notification_center.h"

#include <algorithm>

#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/services/profile_file.h"

namespace engine {
namespace {

constexpr double kCheckEverySeconds = 1.0;

Json ToJson(const LocalNotification& n) {
  return {{"id", n.id},         {"title", n.title},         {"text", n.text},          {"fireTime", FormatLocalTime(n.fireTime)},
          {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"channel", n.channel}};
}

std::optional<LocalNotification> FromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  // A missing member and one that is not a string both read as empty text, so only the id and the
  // fire time can refuse an entry.
  auto text = [&](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : ""; };
  const std::optional<LocalTime> fire = ParseLocalTime(text("fireTime"));
  if (!fire || !j.contains("id") || !j["id"].is_number_integer()) return std::nullopt;
  return LocalNotification{j["id"].get<int>(), text("title"),     text("text"), *fire,
                           text("smallIcon"),  text("largeIcon"), text("channel")};
}

}  // namespace

NotificationCenter::NotificationCenter(Engine& engine, std::filesystem::path file,
                                       std::unique_ptr<NotificationPresenter> presenter,
                                       std::optional<NotificationIntent> openedBy)
    : engine_(engine), file_(std::move(file)), presenter_(std::move(presenter)), openedBy_(openedBy) {
  // Loading comes before the hook is added, so the first check already sees what earlier runs left
  // pending.
  Load();
  hook_ = engine_.AddHook(EnginePhase::Input, [this] {
    if (presenter_) presenter_->Poll();
    // nextCheck_ starts at 0, so reminders that fell due while the game was closed are shown at
    // the first check, not a second later.
    if (engine_.time().unscaledTime < nextCheck_) return;
    nextCheck_ = engine_.time().unscaledTime + kCheckEverySeconds;
    ShowDue();
  });
}

// The hook captures this object, so it must not outlive it.
NotificationCenter::~NotificationCenter() { engine_.RemoveHook(hook_); }

void NotificationCenter::Load() {
  if (file_.empty()) return;
  const std::optional<Json> doc = ReadProfileFile(file_);
  if (!doc) return;
  if (doc->contains("nextId") && (*doc)["nextId"].is_number_integer()) nextId_ = std::max(1, (*doc)["nextId"].get<int>());
  if (!doc->contains("pending") || !(*doc)["pending"].is_array()) return;
  for (const Json& entry : (*doc)["pending"]) {
    if (std::optional<LocalNotification> n = FromJson(entry)) {
      // Keeps new ids clear of the pending ones even if the stored counter is behind: a counter of
      // 3 with a pending id 7 gives 8.
      nextId_ = std::max(nextId_, n->id + 1);
      pending_.push_back(std::move(*n));
    } else {
      Debug::LogWarning(file_.string() + ": a pending notification cannot be read and is dropped: " + entry.dump());
    }
  }
}

void NotificationCenter::Save() const {
  if (file_.empty()) return;
  Json pending = Json::array();
  for (const LocalNotification& n : pending_) pending.push_back(ToJson(n));
  WriteProfileFile(file_, {{"nextId", nextId_}, {"pending", std::move(pending)}});
}

void NotificationCenter::CancelAllNotifications() {
  // With nothing pending the file is left alone. Cancelling never resets nextId_, so ids are not
  // reused.
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
  const auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  if (const auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
}

int NotificationCenter::SendNotification(LocalNotification notification) {
  // Overwrites whatever id the caller put in.
  notification.id = nextId_++;
  pending_.push_back(std::move(notification));
  Save();
  return pending_.back().id;
}

void NotificationCenter::ShowDue() {
  const LocalTime now = WallClock::Now();
  const auto due = [&](const LocalNotification& n) { return n.fireTime <= now; };
  // Without this early return the file would be rewritten at every check.
  if (std::none_of(pending_.begin(), pending_.end(), due)) return;
  std::vector<LocalNotification> keep;
  for (LocalNotification& n : pending_) {
    if (!due(n)) {
      keep.push_back(std::move(n));
      continue;
    }
    if (presenter_) presenter_->Show(n);
    shown_.push_back(std::move(n));
  }
  pending_ = std::move(keep);
  // Saved only after showing: if the process dies in between, the file still lists these entries
  // and the next run shows them again.
  Save();
}

}  // namespace engine
