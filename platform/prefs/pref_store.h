#pragma once
// The preference store: integers and strings by key, kept in an SQLite file in the player's data
// folder (WAL journal, see pref_database.h). The values are read once, when the store opens; the
// game reads them from memory and every change is written through, each in its own transaction
// committed before the call returns, unless the file cannot take it right then:
//
// - corrupt (or a folder in its place): moved aside (kept for inspection, with a log line) and a
//   fresh store started; the only case where a file is moved;
// - busy (another program is writing to it): changes are kept, in memory and in order, and
//   written as soon as it accepts them; no call waits for it (Retry tries again, Close waits a
//   little);
// - locked even for reading: waited for briefly at open; then the run starts without the stored
//   values, and once the file can be read it adds the keys it lacks but overwrites none it holds;
// - read-only: read, and said once; changes stay in memory for the run;
// - unusable otherwise (its folder cannot be made, I/O errors): values are kept in memory.
//
// A write of the value a key already holds writes nothing. Nothing here throws or crashes.
// A key holds one value, an integer or a string; reading it as the other kind gives nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/pref_database.h"

namespace engine {

// One stored value: an integer or a string.
struct PrefEntry {
  std::string key;
  std::variant<int, std::string> value;
};

class PrefStore {
 public:
  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (creating) the store file; its folder is made if needed. False when the file cannot be
  // used at all, even after moving a corrupt one aside: the store then lives in memory.
  bool Open(const std::filesystem::path& file, PrefSync sync = PrefSync::Normal);
  // A store that lives in memory only (nothing survives the run).
  void OpenInMemory();
  // Writes what is still kept (waiting a little for a busy file) and closes.
  void Close();
  bool isOpen() const;
  // The file in use; empty when closed or in memory.
  const std::filesystem::path& file() const { return file_; }
  // Changes not in the file yet (it was busy, locked or failing).
  size_t pendingCount() const;

  std::optional<int> GetInt(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  // True once the change is committed to the file (or there was nothing to change); false when
  // it is kept for later or the store lives in memory. Either way reads see it at once.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  // Every entry, by key (for tools and the headless runner's snapshots).
  std::vector<PrefEntry> All() const;
  // Tries again to write what is kept, at most a few times a second; cheap when nothing is kept.
  // Meant to be called every frame.
  void Retry();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path file_;
};

// The game's store, as static calls on the current engine's store: each engine (each game session)
// has its own, closed when the engine goes. Until Open is called it lives in memory (with a warning).
class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens "<dataDir>/prefs.sqlite" as the current store.
  static bool Open(const std::filesystem::path& dataDir, PrefSync sync = PrefSync::Normal);
  static void Close();
  static PrefStore& Current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static std::vector<PrefEntry> All();
};

}  // namespace engine
