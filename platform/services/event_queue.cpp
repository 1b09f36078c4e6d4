/*
 * Keeps event bodies as rows of one SQLite table, where the growing id gives both identity and
 * age. Open prepares all statements once, and the other calls bind, step and reset them. An
 * uploader reads with Oldest, passes the ids it has finished with to Remove, and can page on by
 * giving the last id it saw. Until Open succeeds, and after it fails, the calls find no connection
 * and answer false, zero or an empty list.
 */
#include "platform/services/event_queue.h"

#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {

using sqlite::Statement;

struct EventQueue::Impl {
  sqlite3* db = nullptr;
  Statement append, trim, oldest, remove, count;

  ~Impl() { Close(); }

  // Statements are finalized before their connection is closed. Closing a null connection does
  // nothing, so this can be called repeatedly.
  void Close() {
    append.Finalize();
    trim.Finalize();
    oldest.Finalize();
    remove.Finalize();
    count.Finalize();
    sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Start(const std::string& file, std::string& problem, bool& corrupt) {
    Close();
    db = sqlite::OpenChecked(file, false, problem, &corrupt);
    // AUTOINCREMENT: an id is never given out again, so an uploader that removes by id never
    // removes a later event.
    const bool ready =
        db &&
        sqlite::RunPragma(db, "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
                          problem) &&
        append.Prepare(db, "INSERT INTO events (body) VALUES (?1)") &&
        trim.Prepare(db, "DELETE FROM events WHERE id <= ?1") &&
        oldest.Prepare(db, "SELECT id, body FROM events WHERE id > ?2 ORDER BY id LIMIT ?1") &&
        remove.Prepare(db, "DELETE FROM events WHERE id = ?1") && count.Prepare(db, "SELECT count(*) FROM events");
    // A failed prepare leaves its reason only in the connection, so it must be read before Close
    // discards that.
    if (db && !ready && problem.empty()) problem = sqlite3_errmsg(db);
    if (!ready) Close();
    return ready;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

EventQueue::EventQueue() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
EventQueue::~EventQueue() = default;

bool EventQueue::Open(const std::filesystem::path& file, std::string& error, int64_t capacity) {
  capacity_ = capacity;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string problem;
  if (sqlite::StartOrMoveAside(file, "analytics queue", [&](std::string& p, bool& corrupt) { return impl_->Start(file.string(), p, corrupt); },
                               problem))
    return true;
  error = Concat(file.string(), " cannot be used (", problem, ")");
  return false;
}

bool EventQueue::isOpen() const { return impl_->db != nullptr; }

bool EventQueue::Append(std::string_view body) {
  if (!impl_->db) return false;
  const Statement& s = impl_->append;
  s.BindText(1, body);
  const bool committed = sqlite3_step(s.get()) == SQLITE_DONE;
  const int64_t id = sqlite3_last_insert_rowid(impl_->db);
  s.Reset();
  if (!committed) {
    Debug::LogError(Concat("analytics queue: an event could not be stored: ", sqlite3_errmsg(impl_->db)));
    return false;
  }
  // Ids only grow and events leave oldest first, so keeping the ids above id - capacity keeps at
  // most `capacity` events; nothing below that range is left when the queue is not full.
  if (id > capacity_) {
    // With a capacity of 10000, id 10001 deletes ids up to 1. If an uploader has already removed
    // that row, nothing is deleted and the dropped count stays. A failed trim does not fail the
    // append, as the event is already committed; the next append's trim covers the same ids again.
    const Statement& t = impl_->trim;
    sqlite3_bind_int64(t.get(), 1, id - capacity_);
    if (sqlite3_step(t.get()) == SQLITE_DONE) dropped_ += sqlite3_changes(impl_->db);
    t.Reset();
  }
  return true;
}

std::vector<QueuedEvent> EventQueue::Oldest(size_t limit, int64_t afterId) const {
  std::vector<QueuedEvent> out;
  if (!impl_->db) return out;
  const Statement& s = impl_->oldest;
  sqlite3_bind_int64(s.get(), 1, static_cast<sqlite3_int64>(limit));
  sqlite3_bind_int64(s.get(), 2, afterId);
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    // SQLite owns this text only until the next step, so it is copied here, by byte length rather
    // than up to a first null.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    out.push_back({sqlite3_column_int64(s.get(), 0),
                   std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 1)))});
  }
  // Resetting ends the read, which would otherwise stay open on the connection.
  s.Reset();
  return out;
}

bool EventQueue::Remove(const std::vector<int64_t>& ids) {
  // With nothing to remove, the answer just tells whether the queue is open.
  if (!impl_->db || ids.empty()) return impl_->db != nullptr;
  // One transaction: the whole batch goes, or none of it.
  if (!impl_->Exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  const Statement& s = impl_->remove;
  for (const int64_t id : ids) {
    sqlite3_bind_int64(s.get(), 1, id);
    // After the first failure the remaining deletes are skipped. Deleting an id that is not there
    // still ends in SQLITE_DONE, so it counts as success.
    ok = ok && sqlite3_step(s.get()) == SQLITE_DONE;
    s.Reset();
  }
  ok = ok && impl_->Exec("COMMIT");
  if (!ok) {
    // The message is read before the rollback, whose own result would replace it.
    Debug::LogError(Concat("analytics queue: sent events could not be removed: ", sqlite3_errmsg(impl_->db)));
    impl_->Exec("ROLLBACK");
  }
  return ok;
}

size_t EventQueue::Count() const {
  if (!impl_->db) return 0;
  const Statement& s = impl_->count;
  const size_t n = sqlite3_step(s.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(s.get(), 0)) : 0;
  s.Reset();
  return n;
}

}  // namespace engine
