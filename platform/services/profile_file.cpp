/*
 * Reads and writes small JSON files. A write goes to a temporary file that is then renamed over
 * the real one, so a failed write leaves the previous contents in place.
 */
#include "platform/services/profile_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/content/json.h"
#include "platform/core/log.h"

namespace engine {

std::optional<Json> ReadProfileFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Json> doc = ParseJson(text.str(), &error);
  // A file that cannot be opened gives nullopt silently; only unparsable text is logged.
  if (!doc) Debug::LogWarning(file.string() + ": not readable as JSON (" + error + "); it is ignored");
  return doc;
}

bool WriteProfileFile(const std::filesystem::path& file, const Json& doc) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temporary = file.string() + ".tmp";
  const std::string text = doc.dump(1) + "\n";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < text.size();) {
    // A write may take only part of the text, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete contents.
  ok = ok && ::fsync(fd) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) std::filesystem::rename(temporary, file, ec);
  if (!ok || ec) {
    Debug::LogError(file.string() + ": cannot be written; the change is kept for this run only");
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine
