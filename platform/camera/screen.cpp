#include "platform/camera/screen.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {
namespace {

// Each engine has its own screen, so that tests and runs do not leak sizes into each other.
struct ScreenSize : EngineModule {
  explicit ScreenSize(Engine&) {}
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

}  // namespace

int Screen::width() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetModule<ScreenSize>().width : kDefaultWidth;
}

int Screen::height() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetModule<ScreenSize>().height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  ScreenSize& size = Engine::Current().GetModule<ScreenSize>();
  size.width = std::max(1, width);
  size.height = std::max(1, height);
}

}  // namespace engine
