/*
 * Opens an SQLite file of preferences, loads its rows into a map and applies batches of changes to
 * it. Open makes a connection and hands it to Read, which lets Setup check the file and prepare
 * the statements before ReadAll steps through the rows. Write runs those same prepared statements,
 * so a Read must have got through Setup first. Result codes pass through FaultOf, and the callers
 * choose between waiting, falling back and closing by the fault it gives.
 */
#include "platform/prefs/pref_database.h"

#include "platform/core/strings.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {
namespace {

using sqlite::Statement;

// Runs a statement to its end, then resets it so that no read stays open between calls.
int Run(const Statement& s) {
  const int rc = sqlite3_step(s.get());
  s.Reset();
  return rc;
}

PrefFault FaultOf(int rc) {
  // Connections report extended codes, whose low byte is the primary one: SQLITE_BUSY_SNAPSHOT is
  // 517, and 517 & 0xff is 5, SQLITE_BUSY. Without the mask such codes would fall through to
  // Unusable.
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return PrefFault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return PrefFault::Busy;
    case SQLITE_READONLY: return PrefFault::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return PrefFault::Corrupt;
    default: return PrefFault::Unusable;  // the file may well be fine: leave it alone
  }
}

// "file:/path?immutable=1", with the characters a URI reserves escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  for (const char c : (ec ? file : absolute).string()) {
    // Left as they are, '?' would start the query and '#' the fragment, and '%' would be decoded.
    // A file named "a#1" becomes "a%231", since '#' is 0x23.
    if (c == '%' || c == '?' || c == '#') {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(c >> 4) & 0xF];
      uri += kHex[c & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

StoredPref ColumnValue(sqlite3_stmt* s, int column) {
  StoredPref v;
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      v.kind = StoredPref::Kind::Integer;
      v.integer = sqlite3_column_int64(s, column);
      return v;
    case SQLITE_TEXT: v.kind = StoredPref::Kind::Text; break;
    default: v.kind = StoredPref::Kind::Other; break;
  }
  // The text is fetched before its length, because fetching may convert the value and the byte
  // count must be that of the converted form. A real 1.5 arrives here as Other with the text
  // "1.5".
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  v.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
  return v;
}

}  // namespace

// One connection and the statements prepared on it. The sync mode outlives Close, so a Read after
// a Busy Open sets up the connection with the mode Open was given.
struct PrefDatabase::Impl {
  sqlite3* db = nullptr;
  bool readOnly = false;
  PrefSync sync = PrefSync::Normal;
  Statement set, remove, all, begin, commit, rollback;

  ~Impl() { Close(); }

  void Close() {
    // Statements first, then the connection (close_v2 would wait for them otherwise).
    for (Statement* s : {&set, &remove, &all, &begin, &commit, &rollback}) s->Finalize();
    // Closing a null connection does nothing, so Close may run again, as it does in the destructor
    // after a failed Connect.
    sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
  }

  // A new connection to `target` with `flags`; read-only when SQLite could not open it to write.
  PrefFault Connect(const std::string& target, int flags, std::string& problem) {
    Close();
    // With NOMUTEX the connection has no lock of its own, so two threads must not use it at once.
    if (const int rc = sqlite3_open_v2(target.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr); rc != SQLITE_OK) {
      // The message belongs to the handle, which SQLite may create even when opening fails, so it
      // is read before Close.
      const PrefFault fault = Failed(rc, problem, "opening");
      Close();
      return fault;
    }
    sqlite3_extended_result_codes(db, 1);
    readOnly = sqlite3_db_readonly(db, "main") == 1;
    return PrefFault::None;
  }

  PrefFault Failed(int rc, std::string& problem, const char* what) const {
    problem = Concat(what, ": ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return FaultOf(rc);
  }

  // A one-row pragma's text; a failure as the fault its result code stands for.
  PrefFault Pragma(const char* sql, std::string& text, std::string& problem) {
    const std::optional<std::string> result = sqlite::RunPragma(db, sql, problem);
    if (!result) return FaultOf(sqlite3_extended_errcode(db));
    text = *result;
    return PrefFault::None;
  }

  // The order matters: the check comes before anything is written, and the table must exist before
  // statements that name it can be prepared. A step that meets a lock returns Busy, and the next
  // Read starts again from the top.
  PrefFault Setup(std::string& problem) {
    std::string text;
    if (const PrefFault f = Pragma("PRAGMA quick_check", text, problem); f != PrefFault::None) return f;
    if (text != "ok") {
      problem = "integrity check: " + text.substr(0, text.find('\n'));
      return PrefFault::Corrupt;
    }
    if (!readOnly) {
      if (const PrefFault f = Pragma("PRAGMA journal_mode=WAL", text, problem); f != PrefFault::None) return f;
      // SQLite answers with the mode in force instead of an error when it cannot switch, so the
      // text has to be compared too.
      if (text != "wal") {
        problem = "the journal cannot be switched to WAL (" + text + ")";
        return PrefFault::Unusable;
      }
      const char* syncPragma = sync == PrefSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
      if (const PrefFault f = Pragma(syncPragma, text, problem); f != PrefFault::None) return f;
      // The value column has no type, so SQLite keeps what was bound. With a TEXT column the
      // integer 5 would come back as "5" and lose its Integer kind.
      if (const PrefFault f = Pragma("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                                     "WITHOUT ROWID",
                                     text, problem);
          f != PrefFault::None)
        return f;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so another writer is met before any change is
    // made. The upsert replaces the value of a key already there.
    const std::pair<Statement*, const char*> statements[] = {
        {&set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&all, "SELECT key, value FROM prefs"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements)
      if (!statement->Prepare(db, sql)) {
        // A read-only file made by something else may lack the table: it holds nothing then.
        if (readOnly && statement == &all) return PrefFault::None;
        return Failed(sqlite3_extended_errcode(db), problem, sql);
      }
    return PrefFault::None;
  }

  PrefFault ReadAll(StoredPrefs& entries, std::string& problem) {
    entries.clear();
    if (!all.get()) return PrefFault::None;
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
      entries[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all.get(), 0)))] =
          ColumnValue(all.get(), 1);
    }
    all.Reset();
    // A read that breaks off hands back no rows, since the first few could be taken for the whole
    // store.
    if (rc != SQLITE_DONE) {
      entries.clear();
      return Failed(rc, problem, "reading the values");
    }
    return PrefFault::None;
  }
};

PrefDatabase::PrefDatabase() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr can destroy Impl only where its definition is complete.
PrefDatabase::~PrefDatabase() = default;

// Tries up to three connections, from read-write down to immutable; success on either of the later
// two is returned as ReadOnly. A Busy fault stops the descent, as a lock is expected to pass.
PrefFault PrefDatabase::Open(const std::filesystem::path& file, PrefSync sync, int waitMs, StoredPrefs& entries,
                             std::string& problem) {
  impl_->sync = sync;
  PrefFault fault = impl_->Connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
  if (fault == PrefFault::None) fault = Read(waitMs, entries, problem);
  // A file or folder it may not write: read it as a reader only, and failing that (its folder
  // cannot take the shared-memory file a reader makes), as a file nobody changes. That last
  // holds only without a journal waiting beside it.
  std::error_code ec;
  if (fault == PrefFault::ReadOnly || (fault == PrefFault::Unusable && std::filesystem::is_regular_file(file, ec))) {
    // The later attempts overwrite the problem, but the caller should learn why the file could not
    // be written.
    const std::string reason = problem;
    fault = impl_->Connect(file.string(), SQLITE_OPEN_READONLY, problem);
    if (fault == PrefFault::None) fault = Read(waitMs, entries, problem);
    if (fault != PrefFault::None && fault != PrefFault::Busy && !std::filesystem::exists(file.string() + "-wal", ec)) {
      fault = impl_->Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, problem);
      if (fault == PrefFault::None) fault = Read(waitMs, entries, problem);
    }
    if (fault == PrefFault::None) {
      problem = reason;
      fault = PrefFault::ReadOnly;
    }
  } else if (fault == PrefFault::None && impl_->readOnly) {
    problem = "the file cannot be written";
    fault = PrefFault::ReadOnly;
  }
  // Closing here releases a corrupt file before the store moves it aside.
  if (fault != PrefFault::None && fault != PrefFault::Busy && fault != PrefFault::ReadOnly) Close();
  return fault;
}

// Returns None on a read-only connection as well; it is Write that then answers ReadOnly.
PrefFault PrefDatabase::Read(int waitMs, StoredPrefs& entries, std::string& problem) {
  if (!impl_->db) {
    problem = "not open";
    return PrefFault::Unusable;
  }
  // The wait is a setting of the connection, so each call sets its own. PrefStore passes 0 to get
  // Busy at once and 2000 when it closes.
  sqlite3_busy_timeout(impl_->db, waitMs);
  if (const PrefFault f = impl_->Setup(problem); f != PrefFault::None) return f;
  return impl_->ReadAll(entries, problem);
}

PrefFault PrefDatabase::Write(const std::vector<PrefWrite>& writes, int waitMs, std::string& problem) {
  if (!impl_->db) {
    problem = "not open";
    return PrefFault::Unusable;
  }
  if (impl_->readOnly) {
    problem = "the file cannot be written";
    return PrefFault::ReadOnly;
  }
  sqlite3_busy_timeout(impl_->db, waitMs);
  if (const int rc = Run(impl_->begin); rc != SQLITE_DONE) return impl_->Failed(rc, problem, "starting a write");
  for (const PrefWrite& w : writes) {
    // Only the upsert has a second parameter, so a deletion binds the key alone.
    const Statement& s = w.value ? impl_->set : impl_->remove;
    s.BindText(1, w.key);
    if (w.value && w.value->kind == StoredPref::Kind::Integer) sqlite3_bind_int64(s.get(), 2, w.value->integer);
    if (w.value && w.value->kind != StoredPref::Kind::Integer) s.BindText(2, w.value->text);
    if (const int rc = Run(s); rc != SQLITE_DONE) {
      // The message is taken before the rollback, which would replace it.
      const PrefFault fault = impl_->Failed(rc, problem, Concat("writing \"", w.key, "\"").c_str());
      // Without this the transaction could stay open and the next BEGIN would fail. SQLite may
      // already have rolled back by itself, as on a full disk, so the result is ignored.
      Run(impl_->rollback);
      return fault;
    }
  }
  if (const int rc = Run(impl_->commit); rc != SQLITE_DONE) {
    const PrefFault fault = impl_->Failed(rc, problem, "committing");
    // A commit refused by a lock leaves the transaction open, so it is undone here and the caller
    // must send the whole batch again.
    Run(impl_->rollback);
    return fault;
  }
  return PrefFault::None;
}

void PrefDatabase::Close() { impl_->Close(); }
// Also true after an Open that returned Busy, when the statements may not be prepared yet.
bool PrefDatabase::isOpen() const { return impl_->db != nullptr; }
bool PrefDatabase::readOnly() const { return impl_->readOnly; }

}  // namespace engine
