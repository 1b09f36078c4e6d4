#pragma once
// The SQLite side of the preference store: one connection to the store file (WAL journal), every
// statement prepared with its values bound. What goes wrong is reported as a fault the store acts
// on: only a corrupt file is ever moved aside; a busy or read-only one is left as it is.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How long a commit waits for the disk. Normal: a commit survives the app being killed, and the
// last ones may be lost if the device loses power. Full: a commit survives power loss too.
enum class PrefSync { Normal, Full };

// A value as the file holds it: an integer, a text, or something else another program wrote (a
// real, a blob), which reads as neither and is shown as its text.
struct StoredPref {
  enum class Kind { Integer, Text, Other };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  std::string text;
  bool operator==(const StoredPref&) const = default;
};

using StoredPrefs = std::map<std::string, StoredPref, std::less<>>;

// One change: a value to store under the key, or none to delete it.
struct PrefWrite {
  std::string key;
  std::optional<StoredPref> value;
};

enum class PrefFault {
  None,
  Busy,      // another connection holds a lock; try again later
  ReadOnly,  // the file (or its folder) cannot be written; it can still be read
  Corrupt,   // not a store, or a damaged one
  Unusable,  // cannot be opened or written for another reason (no such folder, I/O, a full disk)
};

class PrefDatabase {
 public:
  PrefDatabase();
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // Opens the file (creating it and its table when missing) and reads every entry, waiting up to
  // `waitMs` for another connection's lock. On Busy the connection stays open for Read; on
  // ReadOnly the entries were read from a connection that cannot write.
  PrefFault Open(const std::filesystem::path& file, PrefSync sync, int waitMs, StoredPrefs& entries,
                 std::string& problem);
  // After an Open that met a lock: sets the connection up and reads every entry, as Open does.
  PrefFault Read(int waitMs, StoredPrefs& entries, std::string& problem);
  // Every change in one transaction, committed when it returns None; waits up to `waitMs`.
  PrefFault Write(const std::vector<PrefWrite>& writes, int waitMs, std::string& problem);
  void Close();
  bool isOpen() const;
  bool readOnly() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
