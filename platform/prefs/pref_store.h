#pragma once
// The preference store: integers and strings by key, kept in an SQLite file in the player's data
// folder (WAL journal). Every write is its own transaction, committed before the call returns,
// and every statement is prepared with its values bound. A store file that is corrupt or cannot
// be opened is moved aside (kept for inspection, with a log line) and a fresh store is started;
// if even that fails, values are kept in memory for the run. Nothing here throws or crashes.
//
// A key holds one value, an integer or a string; reading it as the other kind gives nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// How long a commit waits for the disk. Normal: a commit survives the app being killed, and the
// last ones may be lost if the device loses power. Full: a commit survives power loss too.
enum class PrefSync { Normal, Full };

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

  // Opens (creating) the store file; its folder is made if needed. False when no file could be
  // used even after moving the old one aside: the store then lives in memory.
  bool Open(const std::filesystem::path& file, PrefSync sync = PrefSync::Normal);
  // A store that lives in memory only (nothing survives the run).
  void OpenInMemory();
  void Close();
  bool isOpen() const;
  // The file in use; empty when closed or in memory.
  const std::filesystem::path& file() const { return file_; }

  std::optional<int> GetInt(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  // False (with a log line) when the write could not be committed.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  // Every entry, by key (for tools and the headless runner's snapshots).
  std::vector<PrefEntry> All() const;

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
