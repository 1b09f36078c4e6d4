#include "app/game_keys.h"

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "screens/paused_screen.h"
#include "screens/ui_manager.h"
#include "shop/shop_screen.h"

namespace {

bool Press(const char* buttonName) {
  return engine::EventSystem::Current().ClickButton(buttonName) == engine::ClickResult::Clicked;
}

// Escape leaves the shop as its close button does (so not while a draw or a slide runs), and
// anywhere else opens or closes the pause overlay.
bool Escape() {
  if (ShopScreen::Instance) return Press("BtnClose");
  if (PausedScreen* paused = PausedScreen::Instance.Get()) {
    engine::Destroy(&paused->gameObject());
    return true;
  }
  return ShowPauseOverlay();
}

}  // namespace

bool ShowPauseOverlay() {
  UIManager* ui = UIManager::Instance.Get();
  if (!ui) return false;
  ui->ShowPausedScreen();
  return true;
}

namespace {

// In the order of GameKey.
const std::vector<std::string> kNames = {"Ctrl+Z", "R", "Enter", "Escape"};

}  // namespace

std::optional<GameKey> GameKeyNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<GameKey>(i);
  return std::nullopt;
}

const std::vector<std::string>& GameKeyNames() { return kNames; }

bool PressGameKey(GameKey key) {
  switch (key) {
    case GameKey::Undo: return Press("UndoButton");
    case GameKey::Reset: return Press("ResetButton");
    case GameKey::Next: return Press("BtnNextLevel");
    case GameKey::Pause: return Escape();
  }
  return false;
}
