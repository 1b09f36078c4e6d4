#pragma once
// StderrCapture: keeps what is written to the process's standard error while it lives. The
// libraries under SDL (sound servers, ALSA, Wayland) print their own diagnostics there when they
// probe for a device; the game captures those and files them in its log instead.
#include <string>

namespace engine {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts standard error back and returns what was written meanwhile (once; later calls give "").
  std::string Finish();

 private:
  int saved_ = -1;
  void* file_ = nullptr;  // FILE* of the temporary file standing in for stderr
};

// Finishes the capture and files each non-empty line it holds in the log as a detail (kept, not
// echoed), marked with `source`.
void LogCaptured(StderrCapture& capture, const std::string& source);

}  // namespace engine
