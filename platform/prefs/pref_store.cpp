#include "platform/prefs/pref_store.h"

#include <chrono>
#include <limits>
#include <set>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {

namespace {

constexpr int kOpenWaitMs = 1000;   // another program's lock, before the run starts without it
constexpr int kCloseWaitMs = 2000;  // what is still kept when the store closes
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

// A stored integer as the game's int; one that does not fit (another program wrote it) reads as
// absent, with a line that names it, rather than as a truncated value.
std::optional<int> IntOf(std::string_view key, int64_t v) {
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  Debug::LogWarning(Concat("preference store: \"", key, "\" holds ", v, ", which does not fit in an int: read as absent"));
  return std::nullopt;
}

StoredPref IntegerPref(int value) { return {StoredPref::Kind::Integer, value, {}}; }
StoredPref TextPref(std::string_view value) { return {StoredPref::Kind::Text, 0, std::string(value)}; }

}  // namespace

struct PrefStore::Impl {
  enum class Mode {
    Closed,
    Ready,     // the file takes changes (or keeps them for later while it is busy)
    Unread,    // the file was locked even for reading: it is read when it can be
    ReadOnly,  // read from the file; changes stay in memory
    Memory,    // no file
  };

  PrefDatabase db;
  Mode mode = Mode::Closed;
  std::filesystem::path file;
  StoredPrefs values;                                   // what the game sees
  std::map<std::string, std::optional<StoredPref>, std::less<>> pending;  // kept changes; none: delete
  std::set<std::string, std::less<>> blind;  // changed before the file could be read
  std::set<std::string, std::less<>> held;   // ... and found in it: this run leaves those alone
  std::string trouble;                       // the problem last reported, until writes succeed again
  std::chrono::steady_clock::time_point nextRetry{};

  void Reset() {
    db.Close();
    mode = Mode::Closed;
    file.clear();
    values.clear();
    pending.clear();
    blind.clear();
    held.clear();
    trouble.clear();
  }

  // One log line per kind of trouble, not one per write: "<file> is busy (...): <what follows>".
  void Report(const std::string& cause, const std::string& consequence) {
    if (cause == trouble) return;
    trouble = cause;
    Debug::LogWarning(Concat("preference store: ", file.string(), " ", cause, ": ", consequence));
  }

  bool Change(std::string_view key, std::optional<StoredPref> value) {
    const auto it = values.find(key);
    const bool unchanged = value ? it != values.end() && it->second == *value : it == values.end();
    if (unchanged) return !pending.contains(key);
    if (value) {
      values.insert_or_assign(std::string(key), *value);
    } else {
      values.erase(it);
    }
    if (mode != Mode::Ready && mode != Mode::Unread) return false;
    if (held.contains(key)) return false;
    if (mode == Mode::Unread) blind.emplace(key);
    pending.insert_or_assign(std::string(key), std::move(value));
    Flush(0);
    return !pending.contains(key);
  }

  // Writes the kept changes, waiting up to `waitMs` for a busy file.
  void Flush(int waitMs) {
    if (mode == Mode::Unread && !ReadLate(waitMs)) return;
    if (mode != Mode::Ready || pending.empty()) return;
    std::vector<PrefWrite> writes;
    for (const auto& [key, value] : pending) writes.push_back({key, value});
    std::string problem;
    switch (db.Write(writes, waitMs, problem)) {
      case PrefFault::None:
        if (!trouble.empty())
          Debug::Log(Concat("preference store: ", file.string(), " takes changes again; ", writes.size(),
                            " kept ones are written"));
        trouble.clear();
        pending.clear();
        return;
      case PrefFault::Busy:
        Report("is busy (another program is writing to it)", "changes are kept until it takes them");
        return;
      case PrefFault::ReadOnly:
        mode = Mode::ReadOnly;
        pending.clear();
        Report("is read-only (" + problem + ")", "this run's changes stay in memory");
        return;
      case PrefFault::Corrupt:
      case PrefFault::Unusable:
        Report("cannot be written (" + problem + ")", "changes are kept until it can");
        return;
    }
  }

  // The first read of a file that was locked at open. What the run changed before it stays in
  // memory where the file holds a value of its own: the run did not know it, the file's wins.
  bool ReadLate(int waitMs) {
    StoredPrefs stored;
    std::string problem;
    const PrefFault fault = db.Read(waitMs, stored, problem);
    if (fault == PrefFault::Busy) return false;
    if (fault != PrefFault::None && fault != PrefFault::ReadOnly) {
      Report("cannot be read (" + problem + ")", "changes are kept in memory");
      return false;
    }
    size_t kept = 0;
    for (auto& [key, value] : stored) {
      if (blind.contains(key)) {
        held.insert(key);
        pending.erase(key);
        ++kept;
      } else {
        values[key] = std::move(value);
      }
    }
    blind.clear();
    mode = fault == PrefFault::ReadOnly ? Mode::ReadOnly : Mode::Ready;
    if (mode == Mode::ReadOnly) pending.clear();
    trouble.clear();
    Debug::Log(Concat("preference store: ", file.string(), " can be read at last; ", kept,
                      " of its values that this run set without knowing them are left as they are"));
    return mode == Mode::Ready;
  }
};

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}
PrefStore::~PrefStore() { Close(); }

bool PrefStore::Open(const std::filesystem::path& file, PrefSync sync) {
  namespace fs = std::filesystem;
  Close();
  Impl& s = *impl_;
  s.file = file;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::string problem;
  // A folder where the file should be holds no store: out of the way with it, as with a corrupt one.
  PrefFault fault = fs::is_directory(file, ec) ? PrefFault::Corrupt : PrefFault::None;
  if (fault == PrefFault::Corrupt) problem = "it is a folder";
  if (fault == PrefFault::None) fault = s.db.Open(file, sync, kOpenWaitMs, s.values, problem);
  if (fault == PrefFault::Corrupt) {
    std::string moveProblem;
    if (const std::optional<fs::path> aside = sqlite::MoveAside(file, moveProblem)) {
      Debug::LogWarning(Concat("preference store: ", file.string(), " cannot be used (", problem, "); moved aside to ",
                               aside->string(), " and started afresh"));
      fault = s.db.Open(file, sync, kOpenWaitMs, s.values, problem);
    } else {
      problem = Concat(problem, "; it could not be moved aside: ", moveProblem);
    }
  }
  switch (fault) {
    case PrefFault::None:
      s.mode = Impl::Mode::Ready;
      break;
    case PrefFault::ReadOnly:
      s.mode = Impl::Mode::ReadOnly;
      s.Report("is read-only (" + problem + ")", "its values are read, and this run's changes stay in memory");
      break;
    case PrefFault::Busy:
      s.mode = Impl::Mode::Unread;
      s.values.clear();
      s.Report("is locked by another program (" + problem + ")",
               "the run starts without its values and reads it as soon as it can");
      break;
    case PrefFault::Corrupt:
    case PrefFault::Unusable:
      Debug::LogError(Concat("preference store: ", file.string(), " cannot be used (", problem,
                             "); preferences are kept in memory for this run"));
      OpenInMemory();
      return false;
  }
  file_ = file;
  return true;
}

void PrefStore::OpenInMemory() {
  Close();
  impl_->mode = Impl::Mode::Memory;
}

void PrefStore::Close() {
  Impl& s = *impl_;
  if (!s.pending.empty()) {
    s.Flush(kCloseWaitMs);
    if (!s.pending.empty() && s.mode == Impl::Mode::Unread) {
      Debug::LogWarning(Concat("preference store: ", s.file.string(), " could not be read in this run: it is left as it "
                               "was, and this run's ", s.pending.size(), " changes are not kept"));
    } else if (!s.pending.empty()) {
      Debug::LogError(Concat("preference store: ", s.file.string(), ": ", s.pending.size(),
                             " changes could not be written and are lost: it ", s.trouble));
    }
  }
  s.Reset();
  file_.clear();
}

bool PrefStore::isOpen() const { return impl_->mode != Impl::Mode::Closed; }
size_t PrefStore::pendingCount() const { return impl_->pending.size(); }

std::optional<int> PrefStore::GetInt(std::string_view key) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end() || it->second.kind != StoredPref::Kind::Integer) return std::nullopt;
  return IntOf(key, it->second.integer);
}

std::optional<std::string> PrefStore::GetString(std::string_view key) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end() || it->second.kind != StoredPref::Kind::Text) return std::nullopt;
  return it->second.text;
}

bool PrefStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

std::vector<PrefEntry> PrefStore::All() const {
  std::vector<PrefEntry> out;
  for (const auto& [key, v] : impl_->values) {
    if (v.kind == StoredPref::Kind::Integer) {
      if (const std::optional<int> number = IntOf(key, v.integer)) out.push_back({key, *number});
    } else {
      out.push_back({key, v.text});
    }
  }
  return out;
}

bool PrefStore::SetInt(std::string_view key, int value) {
  return isOpen() && impl_->Change(key, IntegerPref(value));
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return isOpen() && impl_->Change(key, TextPref(value));
}

bool PrefStore::DeleteKey(std::string_view key) { return isOpen() && impl_->Change(key, std::nullopt); }

void PrefStore::Retry() {
  Impl& s = *impl_;
  if (s.pending.empty() && s.mode != Impl::Mode::Unread) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < s.nextRetry) return;
  s.nextRetry = now + kRetryEvery;
  s.Flush(0);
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
