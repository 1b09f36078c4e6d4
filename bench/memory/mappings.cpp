#include "mappings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace memoryprobe {
namespace {

// Kilobytes after a "Name:" at the start of a line of /proc/self/status or smaps.
size_t Kilobytes(const std::string& line) {
  std::istringstream in(line.substr(line.find(':') + 1));
  size_t kb = 0;
  in >> kb;
  return kb * 1024;
}

}  // namespace

ResidentMemory Resident() {
  ResidentMemory r;
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  std::ifstream smaps("/proc/self/smaps");
  std::string line, path;
  while (std::getline(smaps, line)) {
    const bool header = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                        line.find('-') != std::string::npos && line.find(':') > line.find(' ');
    if (header) {
      // "start-end perms offset device inode   path"
      std::istringstream fields(line);
      std::string range, perms, offset, device, inode;
      fields >> range >> perms >> offset >> device >> inode;
      path.clear();  // a mapping of no file has no name: it must not keep the one before
      std::getline(fields >> std::ws, path);
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const size_t bytes = Kilobytes(line);
    if (path.empty() || path[0] == '[') {
      r.anonymous += bytes;
      continue;
    }
    const HeapOwner owner = OwnerOfLibrary(path.c_str());
    r.files[owner] += bytes;
    if (path == program || std::filesystem::path(path).filename().string().starts_with("vandrel_")) r.program += bytes;
    if (r.each.empty() || r.each.back().path != path) r.each.push_back({path, owner, 0});  // a file's mappings are adjacent
    r.each.back().bytes += bytes;
  }
  return r;
}

size_t PeakResident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return Kilobytes(line);
  return 0;
}

}  // namespace memoryprobe
