#include "app/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/install_layout.h"

namespace {

// One folder, never both: an installed program must not pick up a build's modules (another
// version of the game), nor a build an installed copy's.
std::filesystem::path ModuleFolder() {
  const std::filesystem::path program = ProgramFile();
  return RunsFromBuild(program) ? std::filesystem::path(VANDREL_BUILD_DIR)
                                : InstallPrefix(program) / VANDREL_INSTALL_MODULES;
}

}  // namespace

void* ModuleSymbol(const std::string& name, const char* symbol, std::string& error) {
  const std::filesystem::path path = ModuleFolder() / (name + ".so");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = path.string() + ": no such file";
    return nullptr;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = dlerror();
    return nullptr;
  }
  if (void* found = dlsym(module, symbol)) return found;
  error = path.string() + " has no " + symbol;
  return nullptr;
}
