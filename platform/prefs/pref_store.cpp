#include "platform/prefs/pref_store.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {

using sqlite::RunPragma;
using sqlite::Statement;

namespace {

// A stored integer as the game's int; one that does not fit (another program wrote it) reads as
// absent, with a line that names it, rather than as a truncated value.
std::optional<int> IntOf(std::string_view key, sqlite3_int64 v) {
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  Debug::LogWarning(Concat("preference store: \"", key, "\" holds ", v, ", which does not fit in an int: read as absent"));
  return std::nullopt;
}

}  // namespace

struct PrefStore::Impl {
  sqlite3* db = nullptr;
  Statement get, set, remove, all;

  ~Impl() { Close(); }

  void Close() {
    // Statements first, then the connection (close_v2 would wait for them otherwise).
    get.Finalize();
    set.Finalize();
    remove.Finalize();
    all.Finalize();
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // Opens `target` ("" for memory) and makes it ready; false with `problem` when it cannot be used.
  bool Start(const std::string& target, PrefSync sync, std::string& problem) {
    Close();
    db = sqlite::OpenChecked(target, sync == PrefSync::Full, problem);
    const bool ready =
        db &&
        RunPragma(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                  problem) &&
        Prepare(problem);
    if (!ready) Close();
    return ready;
  }

  bool Prepare(std::string& problem) {
    const bool ok = get.Prepare(db, "SELECT value FROM prefs WHERE key = ?1") &&
                    set.Prepare(db,
                                "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
                    remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1") &&
                    all.Prepare(db, "SELECT key, value FROM prefs ORDER BY key");
    if (!ok) problem = sqlite3_errmsg(db);
    return ok;
  }

  // Runs the bound write statement to its end: committed when it returns true.
  bool Write(const Statement& s, std::string_view key) {
    const int rc = sqlite3_step(s.get());
    s.Reset();
    if (rc == SQLITE_DONE) return true;
    Debug::LogError(Concat("preference store: writing \"", key, "\" failed: ", sqlite3_errmsg(db)));
    return false;
  }
};

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}
PrefStore::~PrefStore() = default;

bool PrefStore::Open(const std::filesystem::path& file, PrefSync sync) {
  Close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string problem;
  if (sqlite::StartOrMoveAside(file, "preference store",
                               [&](std::string& p) { return impl_->Start(file.string(), sync, p); }, problem)) {
    file_ = file;
    return true;
  }
  Debug::LogError(Concat("preference store: ", file.string(), " cannot be used (", problem,
                         "); preferences are kept in memory for this run"));
  OpenInMemory();
  return false;
}

void PrefStore::OpenInMemory() {
  Close();
  std::string problem;
  if (!impl_->Start("", PrefSync::Normal, problem))
    Debug::LogError("preference store: not even a store in memory could be started: " + problem);
}

void PrefStore::Close() {
  impl_->Close();
  file_.clear();
}

bool PrefStore::isOpen() const { return impl_->db != nullptr; }

std::optional<int> PrefStore::GetInt(std::string_view key) const {
  if (!impl_->db) return std::nullopt;
  const Statement& s = impl_->get;
  s.BindText(1, key);
  std::optional<int> value;
  if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_INTEGER) {
    value = IntOf(key, sqlite3_column_int64(s.get(), 0));
  }
  s.Reset();
  return value;
}

std::optional<std::string> PrefStore::GetString(std::string_view key) const {
  if (!impl_->db) return std::nullopt;
  const Statement& s = impl_->get;
  s.BindText(1, key);
  std::optional<std::string> value;
  if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), 0)));
  }
  s.Reset();
  return value;
}

bool PrefStore::HasKey(std::string_view key) const {
  if (!impl_->db) return false;
  const Statement& s = impl_->get;
  s.BindText(1, key);
  const bool found = sqlite3_step(s.get()) == SQLITE_ROW;
  s.Reset();
  return found;
}

std::vector<PrefEntry> PrefStore::All() const {
  std::vector<PrefEntry> out;
  if (!impl_->db) return out;
  const Statement& s = impl_->all;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    PrefEntry e{std::string(key, static_cast<size_t>(sqlite3_column_bytes(s.get(), 0))), 0};
    if (sqlite3_column_type(s.get(), 1) == SQLITE_INTEGER) {
      const std::optional<int> v = IntOf(e.key, sqlite3_column_int64(s.get(), 1));
      if (!v) continue;
      e.value = *v;
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
      e.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 1)));
    }
    out.push_back(std::move(e));
  }
  s.Reset();
  return out;
}

bool PrefStore::SetInt(std::string_view key, int value) {
  if (!impl_->db) return false;
  const Statement& s = impl_->set;
  s.BindText(1, key);
  sqlite3_bind_int64(s.get(), 2, value);
  return impl_->Write(s, key);
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_->db) return false;
  const Statement& s = impl_->set;
  s.BindText(1, key);
  s.BindText(2, value);
  return impl_->Write(s, key);
}

bool PrefStore::DeleteKey(std::string_view key) {
  if (!impl_->db) return false;
  const Statement& s = impl_->remove;
  s.BindText(1, key);
  return impl_->Write(s, key);
}

// ---- Facade -----------------------------------------------------------------------------------

namespace {
// The store of one engine; engine modules go after every object, so objects may still write
// while they are destroyed.
struct PrefsModule : EngineModule {
  explicit PrefsModule(Engine&) {}
  PrefStore store;
};

PrefStore& Shared() { return Engine::Current().GetModule<PrefsModule>().store; }
}  // namespace

bool Prefs::Open(const std::filesystem::path& dataDir, PrefSync sync) { return Shared().Open(dataDir / kFileName, sync); }

void Prefs::Close() { Shared().Close(); }

PrefStore& Prefs::Current() {
  PrefStore& store = Shared();
  if (!store.isOpen()) {
    Debug::LogWarning("preference store: none was opened; preferences are kept in memory for this run");
    store.OpenInMemory();
  }
  return store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key).value_or(defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::optional<std::string> value = Current().GetString(key);
  return value ? std::move(*value) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
std::vector<PrefEntry> Prefs::All() { return Current().All(); }

}  // namespace engine
