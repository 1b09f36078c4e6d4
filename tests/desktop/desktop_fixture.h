#pragma once
// The desktop game on the shipped content in a hidden offscreen window, with a fresh profile,
// and the means to act on it as a player does: SDL mouse and key events, read back through the
// window's own event handling.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "framework/attr_name.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/prefs/pref_store.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/support/scratch_dir.h"

namespace desktoptest {

// A rectangle of pixels in screen coordinates; empty until a pixel is added.
struct Box {
  float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
  bool empty() const { return xMax < xMin; }
};

class DesktopTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = DesktopGame::kFrameSeconds;

  DesktopTest() { gltest::UseOffscreenDrivers(); }
  ~DesktopTest() override { game.reset(); }

  // Starts the game with the player at `level` (and what `alsoStore` puts in the profile); skips
  // the test when no GL context can be made.
  void StartAt(int level, const std::function<void()>& alsoStore = {}) {
    GameOptions options;
    options.dataDir = dataDir;
    options.contentDir = engine::AssetStore::DefaultRoot();
    game = std::make_unique<DesktopGame>();
    std::string error;
    const bool opened = game->Open(options, error, true, [&] {
      engine::Prefs::SetInt(AttrName::LevelNum, level);
      if (alsoStore) alsoStore();
    });
    if (!game->canDraw()) GTEST_SKIP() << "no OpenGL context: " << error;
    ASSERT_TRUE(opened) << error;
    for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) Frames(1);
    ASSERT_TRUE(GamePlay::Instance && GamePlay::Instance->IsStageReady()) << "level " << level << " never got ready";
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->Frame(kFrame);
      game->Present();
    }
  }
  gltest::Picture Picture() const {
    return {game->window().drawableWidth(), game->window().drawableHeight(), game->renderer().ReadPixels()};
  }

  // Where a ground point shows, in the window's coordinates (top-left origin), as SDL reports the mouse.
  SDL_Point WindowPointOf(const engine::Vector3& world) const {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return WindowPointOfScreen({s.x, s.y});
  }
  // The same for a point of the screen (pixels, origin bottom-left), as a widget's screenRect has it.
  SDL_Point WindowPointOfScreen(engine::Vector2 s) const {
    const engine::SdlWindow& w = game->window();
    return {static_cast<int>(s.x * w.windowWidth() / w.drawableWidth()),
            static_cast<int>((w.drawableHeight() - s.y) * w.windowHeight() / w.drawableHeight())};
  }
  static void PushMouse(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = p.x, e.motion.y = p.y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = p.x, e.button.y = p.y, e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
  }
  // A level's shipped solution: the drags that win it.
  static std::vector<LevelFile::SolutionDrag> SolutionOf(const char* file) {
    std::ifstream in(engine::AssetStore::DefaultRoot() / "levels" / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto doc = engine::ParseJson(text.str(), &error);
    EXPECT_TRUE(doc) << error;
    const auto solution = doc ? LevelFile::ReadSolution(*doc, error) : std::nullopt;
    EXPECT_TRUE(solution) << error;
    return solution ? *solution : std::vector<LevelFile::SolutionDrag>{};
  }

  static constexpr float kDragStep = 0.3f;  // ground units between two mouse moves

  engine::Vector3 StartMarkerOf(const std::string& id) {
    for (const auto& s : GamePlay::Instance->Level->StartLines)
      if (s && s->Vehicle && s->Vehicle->gameObject().name() == id) return s->transform().position();
    ADD_FAILURE() << "no start marker for " << id;
    return {};
  }

  // Presses on the start point, moves through the path one mouse move a frame, and lets go unless
  // told to hold on.
  void MouseDrag(const engine::Vector3& start, const std::vector<engine::Vector2>& path, bool release = true) {
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPointOf({start.x, 0, start.z}));
    Frames(1);
    engine::Vector2 from{start.x, start.z};
    SDL_Point last{};
    for (const engine::Vector2& to : path) {
      const int steps = std::max(1, static_cast<int>(std::ceil(engine::Vector2::Distance(from, to) / kDragStep)));
      for (int i = 1; i <= steps; ++i) {
        const engine::Vector2 g = engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        last = WindowPointOf({g.x, 0, g.y});
        PushMouse(SDL_MOUSEMOTION, last);
        Frames(1);
      }
      from = to;
    }
    if (!release) return;
    PushMouse(SDL_MOUSEBUTTONUP, last);
    Frames(1);
  }

  static void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
  }

  // The same frame drawn again, with nothing stepped in between.
  gltest::Picture Redrawn() {
    game->renderer().DrawFrame(game->window().drawableWidth(), game->window().drawableHeight());
    return Picture();
  }
  // Where the picture changes when the object is switched off.
  Box FootprintOf(engine::GameObject& object, const gltest::Picture& shown) {
    object.SetActive(false);
    const gltest::Picture hidden = Redrawn();
    object.SetActive(true);
    Box box;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const engine::Color a = shown.At(fx, fy), b = hidden.At(fx, fy);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f) continue;
        box.xMin = std::min(box.xMin, fx), box.xMax = std::max(box.xMax, fx);
        box.yMin = std::min(box.yMin, fy), box.yMax = std::max(box.yMax, fy);
      }
    return box;
  }

  const enginetest::ScratchDir scratch{"desktop-test"};
  const std::filesystem::path dataDir = scratch.path();
  std::unique_ptr<DesktopGame> game;
};

}  // namespace desktoptest
