/*
 * Measures elapsed milliseconds on a steady clock, which changes to the system time cannot
 * disturb.
 */
#include "app/program_clock.h"

#include <chrono>

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

double MillisecondsSinceProgramStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}
