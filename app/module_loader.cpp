#include "app/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/content_location.h"

namespace {

std::vector<std::filesystem::path> ModuleFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path program = ProgramFile();
  if (!program.empty()) {
    folders.push_back(program.parent_path());
    folders.push_back(InstallPrefixOf(program) / VANDREL_INSTALL_MODULES);
  }
  folders.emplace_back(VANDREL_MODULE_DIR);
  return folders;
}

}  // namespace

void* ModuleSymbol(const std::string& name, const char* symbol, std::string& error) {
  const std::string file = name + ".so";
  std::string reasons;
  for (const std::filesystem::path& folder : ModuleFolders()) {
    const std::filesystem::path path = folder / file;
    if (!std::filesystem::exists(path)) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
      continue;
    }
    if (void* found = dlsym(module, symbol)) return found;
    reasons += std::string(reasons.empty() ? "" : "; ") + path.string() + " has no " + symbol;
  }
  error = file + ": " + (reasons.empty() ? "not found beside the program nor in " VANDREL_MODULE_DIR : reasons);
  return nullptr;
}
