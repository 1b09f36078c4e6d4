/*
 * Lines of all levels go through Write, which numbers them, stores them in one process-wide buffer
 * and echoes them to stderr if allowed; readers then pull from that buffer by sequence number.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

constexpr size_t kCapacity = 8192;

struct LogState {
  std::deque<LogEntry> lines;
  uint64_t sequence = 0;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, const std::string& text) {
  LogState& s = State();
  s.lines.push_back({++s.sequence, level, text});
  // The 8193rd line pushes out the oldest, so Since may return fewer lines than were logged.
  if (s.lines.size() > kCapacity) s.lines.pop_front();
  if (s.echo && level != LogLevel::Detail) {
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
}

}  // namespace

void Debug::Log(const std::string& text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }
void Debug::LogDetail(const std::string& text) { Write(LogLevel::Detail, text); }

std::vector<LogEntry> Debug::Since(uint64_t after) {
  std::vector<LogEntry> out;
  for (const LogEntry& e : State().lines)
    if (e.sequence > after) out.push_back(e);
  return out;
}

uint64_t Debug::LastSequence() { return State().sequence; }
void Debug::ClearCaptured() { State().lines.clear(); }
void Debug::SetEcho(bool echo) { State().echo = echo; }
bool Debug::Echo() { return State().echo; }

}  // namespace engine
