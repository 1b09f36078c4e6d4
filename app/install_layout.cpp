/*
 * Locates the running executable and tells from its path whether it belongs to the build tree or
 * an install prefix.
 */
#include "app/install_layout.h"

#include <system_error>

namespace fs = std::filesystem;

fs::path ProgramFile() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program;
}

bool RunsFromBuild(const fs::path& programFile) {
  std::error_code ec;
  const fs::path build = fs::weakly_canonical(VANDREL_BUILD_DIR, ec);
  if (ec) return false;
  for (fs::path folder = programFile.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (fs::equivalent(folder, build, ec)) return true;
    // The root is its own parent, so without this the climb would never end.
    if (folder == folder.root_path()) break;
  }
  return false;
}

fs::path InstallPrefix(const fs::path& programFile) {
  fs::path prefix = programFile.parent_path();
  // Climbs one folder per bindir component: with "bin", /opt/g/bin/vandrel gives /opt/g.
  for (const fs::path& part : fs::path(VANDREL_INSTALL_BINDIR))
    if (!part.empty()) prefix = prefix.parent_path();
  return prefix;
}
