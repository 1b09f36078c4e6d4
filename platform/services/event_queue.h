#pragma once
// The durable queue of analytics events: an SQLite file of its own in the player's data folder.
// Append commits before it returns (WAL journal, normal sync): an event whose append returned
// survives the process being killed, and a commit is all or nothing, so no event is half stored or
// stored twice. Events keep their order (ids only grow) until an uploader removes them.
//
// The queue holds at most `capacity` events: an append past it drops the oldest, and the number
// dropped is counted. One connection per thread; several may share a file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct QueuedEvent {
  int64_t id = 0;
  std::string body;  // the event's JSON
};

class EventQueue {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";
  static constexpr int64_t kDefaultCapacity = 10000;

  EventQueue();
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Opens (creating) the file; a broken file is moved aside and a fresh one started. False with
  // `error` when no file could be used.
  bool Open(const std::filesystem::path& file, std::string& error, int64_t capacity = kDefaultCapacity);
  bool isOpen() const;

  // False (with a log line) when the event could not be committed.
  bool Append(std::string_view body);
  // The oldest events after `afterId`, at most `limit`.
  std::vector<QueuedEvent> Oldest(size_t limit, int64_t afterId = 0) const;
  // Removes these events (ids that are already gone are skipped). False when it could not commit.
  bool Remove(const std::vector<int64_t>& ids);
  size_t Count() const;
  // Events this connection dropped to keep within the capacity.
  int64_t dropped() const { return dropped_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int64_t capacity_ = kDefaultCapacity;
  int64_t dropped_ = 0;
};

}  // namespace engine
