/*
 * Ties a folder in the system's temporary directory to the lifetime of one object.
 */
#pragma once
// A fresh folder per test for files the test writes; removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace enginetest {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Needs a running test, as the info is null outside one. The address keeps apart two objects
    // alive in the same test.
    std::string name = std::string("vandrel-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(reinterpret_cast<uintptr_t>(this));
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised test names
    path_ = std::filesystem::temp_directory_path() / name;
    // An address can recur in a later run, so leftovers go first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The stream closes before the return, so the file is complete. Subfolders are not created.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace enginetest
