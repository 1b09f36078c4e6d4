#include "platform/backend/sdl/stderr_capture.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/core/log.h"

namespace engine {

StderrCapture::StderrCapture() {
  // A file, not a pipe: a library that writes a lot must not block on a full pipe.
  std::FILE* file = std::tmpfile();
  if (!file) return;  // nothing captured: the lines go where they always went
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(::fileno(file), STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    std::fclose(file);
    return;
  }
  file_ = file;
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
  if (!file_) return {};
  auto* file = static_cast<std::FILE*>(file_);
  file_ = nullptr;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

void LogCaptured(StderrCapture& capture, const std::string& source) {
  std::istringstream lines(capture.Finish());
  for (std::string line; std::getline(lines, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) Debug::LogDetail(source + ": " + line);
}

}  // namespace engine
