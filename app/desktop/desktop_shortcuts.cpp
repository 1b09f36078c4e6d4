#include "app/desktop/desktop_shortcuts.h"

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "screens/paused_screen.h"
#include "screens/ui_manager.h"

namespace {

bool Press(const char* buttonName) {
  return engine::EventSystem::Current().ClickButton(buttonName) == engine::ClickResult::Clicked;
}

bool TogglePause() {
  if (PausedScreen* paused = PausedScreen::Instance.Get()) {
    engine::Destroy(&paused->gameObject());
    return true;
  }
  UIManager* ui = UIManager::Instance.Get();
  if (!ui) return false;
  ui->ShowPausedScreen();
  return true;
}

}  // namespace

bool ApplyShortcut(const engine::KeyStroke& key) {
  switch (key.key) {
    case engine::Key::Z: return key.ctrl && Press("UndoButton");
    case engine::Key::R: return !key.ctrl && Press("ResetButton");
    case engine::Key::Enter: return Press("BtnNextLevel");
    case engine::Key::Escape: return TogglePause();
    case engine::Key::Other: return false;
  }
  return false;
}
