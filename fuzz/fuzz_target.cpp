// The libFuzzer entry of one fuzz target: the build names the input it feeds (VANDREL_FUZZ_INPUT,
// one of fuzz_inputs.h); whether the input was refused does not matter to the fuzzer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VANDREL_FUZZ_INPUT(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
