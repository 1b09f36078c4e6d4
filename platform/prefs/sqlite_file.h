#pragma once
// What the engine's SQLite files share (the preference store, the analytics queue): prepared
// statements, one-row pragmas, and opening a file that moves a broken one aside and starts afresh.
// Platform code only: this header shows SQLite.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sqlite {

// A prepared statement, finalized with its owner.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  bool Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int index, std::string_view text) const {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // Resets after use so that no read stays open between calls.
  void Reset() const {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement without values that returns at most one row; its first column's text, or
// nullopt (with `problem`) when it fails.
std::optional<std::string> RunPragma(sqlite3* db, const char* sql, std::string& problem);

// Opens `target` ("" for memory), checks it is sound and, for a file, switches it to a WAL journal
// with the given synchronous mode. Null with `problem` when it cannot be used; `corrupt` (when
// given) then tells whether the file itself is broken rather than busy, locked or unreadable.
sqlite3* OpenChecked(const std::string& target, bool fullSync, std::string& problem, bool* corrupt = nullptr);

// Moves the file and its journal files to "<file>.corrupt-<time>[-n]" (kept for inspection);
// returns the new name of the file, or nullopt (with `problem`) when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& problem);

// Calls start(problem, corrupt) and, when that fails on a file that is broken (corrupt set, or a
// folder in its place), moves the file and its journal to "<file>.corrupt-<time>" (kept for
// inspection, with a log line naming `what`) and calls it again. A file that is only busy or locked
// by another program is left as it is. False with `problem` when it could not be used.
bool StartOrMoveAside(const std::filesystem::path& file, const char* what,
                      const std::function<bool(std::string& problem, bool& corrupt)>& start, std::string& problem);

}  // namespace engine::sqlite
