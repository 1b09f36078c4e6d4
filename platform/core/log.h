#pragma once
// The debug log: plain lines to stderr and to a capture buffer that tests and the headless
// runner read. The buffer keeps the most recent lines; each line carries a sequence number so a
// reader can ask for "everything since the last time".
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Detail: kept in the buffer, never echoed (what libraries print about themselves).
enum class LogLevel { Detail, Info, Warning, Error };

struct LogEntry {
  uint64_t sequence = 0;
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Debug {
 public:
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  static void LogDetail(const std::string& text);

  // Lines with a sequence number greater than `after`, oldest first.
  static std::vector<LogEntry> Since(uint64_t after);
  static uint64_t LastSequence();
  static void ClearCaptured();
  // Whether lines are also written to stderr (on by default).
  static void SetEcho(bool echo);
  static bool Echo();
};

}  // namespace engine
