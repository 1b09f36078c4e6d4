/*
 * Opens a path, checks the type and size of what was opened, then reads it in chunks up to the
 * limit. Failures set `error` to a phrase meant to follow the file's name; success leaves it
 * untouched.
 */
#include "platform/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/strings.h"

namespace engine {
namespace {

// Closes the descriptor on every return path; a negative one, from a failed open, is left alone.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string TooLarge() { return Concat("is larger than the ", kMaxFileBytes >> 20, " MiB a file may have"); }

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
  // Non-blocking, so that opening a FIFO returns at once; the type is checked on what was opened.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    error = Concat("cannot be read (", std::strerror(errno), ")");
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    return std::nullopt;
  }
  // Refuses an oversized file before reading any of it; exactly 32 MiB still passes.
  if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
    error = TooLarge();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived, so it is simply retried.
      if (errno == EINTR) continue;
      error = Concat("cannot be read (", std::strerror(errno), ")");
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    // Checked after each chunk, so memory overshoots the limit by at most one 64 KiB buffer.
    if (bytes.size() > kMaxFileBytes) {  // it grew while being read
      error = TooLarge();
      return std::nullopt;
    }
  }
  return bytes;
}

}  // namespace engine
