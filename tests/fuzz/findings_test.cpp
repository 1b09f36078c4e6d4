// What the fuzzers found, kept: each input of tests/fixtures/fuzz/<target>/ once crashed, leaked
// or hung the target it is named after, and is replayed through the same function here (the
// sanitizer build checks for leaks and bad memory on the way).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_inputs.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzFindings, EachFindingIsHandledWithoutACrash) {
  const std::pair<const char*, void (*)(std::string_view)> targets[] = {
      {"level_file", fuzz::ReadLevelFile},
      {"hierarchy", fuzz::ReadHierarchy},
      {"script", fuzz::ReadScript},
      {"game", fuzz::PlayScript},
  };
  const fs::path root = fs::path(VANDREL_TEST_FIXTURES) / "fuzz";
  for (const auto& [name, input] : targets) {
    if (!fs::is_directory(root / name)) continue;
    for (const auto& entry : fs::directory_iterator(root / name)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      input(text.str());
    }
  }
}

}  // namespace
