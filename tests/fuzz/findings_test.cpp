// What fuzzing found, kept: inputs that once crashed what the fuzz targets run (each found by a
// fuzzer or by hand, as the file's folder says which target it feeds), replayed through the same
// functions with the outcome each must now have. The sanitizer build checks memory on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/fuzz_inputs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Findings() {
  static const fs::path root = fs::path(VANDREL_TEST_FIXTURES) / "fuzz";
  return root;
}

struct Finding {
  const char* file;  // under tests/fixtures/fuzz
  std::string (*input)(std::string_view);
  const char* outcome;  // in the refusal; "" when the input must be taken
};

const Finding kFindings[] = {
    // Ran the hierarchy reader out of stack.
    {"hierarchy/nested_10000_deep.json", fuzz::ReadHierarchy, "objects nest more than 64 deep"},
    // The success sequence played a sound before the sound manager's first run.
    {"game/success_before_the_first_frame.json", fuzz::PlayScript, ""},
};

TEST(FuzzFindings, EachFindingNowHasItsOutcome) {
  for (const Finding& f : kFindings) {
    SCOPED_TRACE(f.file);
    std::ifstream in(Findings() / f.file, std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string outcome = f.input(text.str());
    if (*f.outcome) {
      EXPECT_THAT(outcome, testing::HasSubstr(f.outcome));
    } else {
      EXPECT_EQ(outcome, "");
    }
  }
}

TEST(FuzzFindings, EveryKeptFindingIsReplayed) {
  std::set<std::string> listed;
  for (const Finding& f : kFindings) listed.insert(f.file);
  for (const auto& entry : fs::recursive_directory_iterator(Findings())) {
    if (!entry.is_regular_file()) continue;
    EXPECT_TRUE(listed.count(fs::relative(entry.path(), Findings()).string())) << entry.path() << " is not in kFindings";
  }
}

}  // namespace
