/*
 * Opens SQLite databases with an integrity check and moves files that cannot be used out of the
 * way. StartOrMoveAside runs the caller's start function, has MoveAside rename a corrupt file
 * together with its journals, then starts once more. OpenChecked reports corruption apart from
 * other failures, which is the distinction that decides whether a file may be moved.
 */
#include "platform/prefs/sqlite_file.h"

#include <ctime>

#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace engine::sqlite {
namespace {

constexpr int kBusyTimeoutMs = 2000;  // another connection (or copy of the game) writing at the same moment

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path aside = Concat(file.string(), ".corrupt-", Timestamp());
  // The timestamp counts whole seconds, so a second move within one gets "-2" at its end. The
  // journal's name is checked too, because a rename could replace an older one kept there.
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
    aside = Concat(file.string(), ".corrupt-", Timestamp(), "-", n);
  fs::rename(file, aside, ec);
  if (ec) {
    problem = ec.message();
    return std::nullopt;
  }
  // A journal left beside a fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    // The journals take the new name with the same suffix, so SQLite still finds them when the
    // moved file is opened.
    const fs::path side = file.string() + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, aside.string() + suffix, ec);
    // The main file has already moved by now, so nullopt does not mean that nothing changed. It
    // does keep StartOrMoveAside from starting a fresh file beside the old journal.
    if (ec) {
      problem = Concat("its ", suffix + 1, " file could not be moved: ", ec.message());
      return std::nullopt;
    }
  }
  return aside;
}

// Nullopt means failure, while an empty string means success without a row or with a null in it.
// Only the first row is read, and its text is copied before the statement that owns it goes.
std::optional<std::string> RunPragma(sqlite3* db, const char* sql, std::string& problem) {
  Statement s;
  if (!s.Prepare(db, sql)) {
    problem = Concat(sql, ": ", sqlite3_errmsg(db));
    return std::nullopt;
  }
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    problem = Concat(sql, ": ", sqlite3_errmsg(db));
    return std::nullopt;
  }
  const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(s.get(), 0) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The caller owns the returned connection and must close it; on failure the result is null and the
// handle is already closed. An empty target opens a database in memory.
sqlite3* OpenChecked(const std::string& target, bool fullSync, std::string& problem, bool* corrupt) {
  if (corrupt) *corrupt = false;
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                    (target.empty() ? SQLITE_OPEN_MEMORY : 0);
  if (sqlite3_open_v2(target.empty() ? ":memory:" : target.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  const std::optional<std::string> check = RunPragma(db, "PRAGMA quick_check", problem);
  if (check && *check != "ok") problem = "integrity check: " + check->substr(0, check->find('\n'));
  bool ready = check && *check == "ok";
  // A database in memory cannot use WAL, so it would fail the comparison below.
  if (ready && !target.empty()) {
    const std::optional<std::string> mode = RunPragma(db, "PRAGMA journal_mode=WAL", problem);
    if (mode && *mode != "wal") problem = "the journal cannot be switched to WAL (" + *mode + ")";
    ready = mode && *mode == "wal" &&
            RunPragma(db, fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", problem);
  }
  if (!ready) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    // Damage found by quick_check arrives as ordinary rows and leaves no error code, so both are
    // looked at. A lock sets neither, and the file then stays where it is.
    if (corrupt) *corrupt = (check && *check != "ok") || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

bool StartOrMoveAside(const std::filesystem::path& file, const char* what,
                      const std::function<bool(std::string& problem, bool& corrupt)>& start, std::string& problem) {
  bool corrupt = false;
  if (start(problem, corrupt)) return true;
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling link still counts as present.
  const std::filesystem::file_type type = std::filesystem::symlink_status(file, ec).type();
  const bool present = type != std::filesystem::file_type::not_found;
  if (present && !corrupt && type != std::filesystem::file_type::directory) return false;
  std::string moveProblem;
  const std::optional<std::filesystem::path> aside = present ? MoveAside(file, moveProblem) : std::nullopt;
  if (aside) {
    Debug::LogWarning(Concat(what, ": ", file.string(), " cannot be used (", problem, "); moved aside to ",
                             aside->string(), " and started afresh"));
    // There is one second try and no loop: if the fresh start fails too, its result and problem go
    // to the caller.
    return start(problem, corrupt);
  }
  if (present) problem = Concat(problem, "; it could not be moved aside: ", moveProblem);
  return false;
}

}  // namespace engine::sqlite
