#pragma once
// A fresh folder for the files a test or benchmark writes, removed with it: the one way tests
// and benchmarks make temporary folders.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace enginetest {

class ScratchDir {
 public:
  // A new folder "vandrel-<label>-XXXXXX" in the system's temporary folder.
  explicit ScratchDir(std::string_view label = "test") {
    std::string name = (std::filesystem::temp_directory_path() / ("vandrel-" + std::string(label) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data()))
      throw std::filesystem::filesystem_error("cannot make a scratch folder", name,
                                              std::error_code(errno, std::generic_category()));
    path_ = name;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes a file in the folder (its parents made as needed) and returns its path.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace enginetest
