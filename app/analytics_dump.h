#pragma once
// --analytics-dump: the analytics events a profile still has queued, oldest first, one JSON
// object per line (the event as sent, its local "time" and its queue position "seq").
#include <filesystem>
#include <iosfwd>

// The process's exit code: 0, or 1 when the queue cannot be read.
int DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out);
