/*
 * Checks that ReadWholeFile returns a regular file's bytes unchanged, and that it turns down
 * anything else with an exact reason in error. The refused cases are a pipe, a device, a
 * directory, a missing file and a file over the size limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/read_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using engine::ReadWholeFile;

TEST(ReadFileTest, ARegularFileIsReadWhole) {
  const enginetest::ScratchDir dir("read-file");
  // The length is given because the literal holds a zero byte; without it the string would end
  // after "a".
  const std::string bytes("a\0b\nc", 5);
  std::string error;
  EXPECT_EQ(ReadWholeFile(dir.Write("f.bin", bytes), error), bytes);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", ""), error), "");
}

TEST(ReadFileTest, WhatIsNoRegularFileOrTooLargeIsRefusedWithAReason) {
  const enginetest::ScratchDir dir("read-file");
  const std::filesystem::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path large = dir.Write("large", "");
  std::filesystem::resize_file(large, engine::kMaxFileBytes + 1);  // sparse: nothing is written
  const std::filesystem::path atTheLimit = dir.Write("limit", "");
  // The limit itself is allowed: a file of exactly kMaxFileBytes is read, and one byte more is
  // refused.
  std::filesystem::resize_file(atTheLimit, engine::kMaxFileBytes);
  const std::pair<std::filesystem::path, const char*> refused[] = {
      {fifo, "is not a regular file"},  // would block
      {"/dev/zero", "is not a regular file"},  // would never end
      {dir.path(), "is not a regular file"},
      {large, "is larger than the 32 MiB a file may have"},
      {dir.path() / "none", "cannot be read (No such file or directory)"},
  };
  for (const auto& [file, reason] : refused) {
    // Fresh for each case, so a reason left by an earlier file cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ReadWholeFile(file, error)) << file;
    EXPECT_EQ(error, reason) << file;
  }
  std::string error;
  const auto limit = ReadWholeFile(atTheLimit, error);
  ASSERT_TRUE(limit) << error;
  EXPECT_EQ(limit->size(), engine::kMaxFileBytes);
}

}  // namespace
