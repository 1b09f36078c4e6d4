#include "app/headless/ui_snapshot.h"

#include "platform/content/json.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/game_screen.h"
#include "screens/touch_pad.h"
#include "screens/ui_manager.h"
#include "screens/ui_screen.h"

using engine::Json;

namespace headless {
namespace {

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// A widget shrunk to nothing (a closed settings panel's) is switched on but not on screen.
bool HasSize(const engine::Component& widget) {
  engine::ScreenFrame frame;
  engine::Rect rect;
  engine::PlacementOf(widget.transform(), frame, rect);
  return frame.scale.x != 0 && frame.scale.y != 0;
}

// A pop-up is named by its screen component, or by the first component its root carries, or by
// its object when it carries none.
std::string PopupTypeName(const engine::GameObject& root) {
  const engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
  const engine::ComponentType* first = nullptr;
  for (const auto& c : root.components()) {
    const engine::ComponentType* type = registry.TypeOf(*c);
    if (!type || dynamic_cast<const engine::Transform*>(c.get())) continue;
    if (dynamic_cast<const UIScreen*>(c.get())) return type->name;
    if (!first) first = type;
  }
  return first ? first->name : root.name();
}

}  // namespace

Json UiSnapshot() {
  Json screens = Json::array();
  Json popups = Json::array();
  if (const UIManager* ui = UIManager::Instance.Get()) {
    if (Shown(ui->MainScreen.Get())) screens.push_back("MainScreen");
    if (ui->GameScreen && Shown(&ui->GameScreen->gameObject())) screens.push_back("GameScreen");
    if (ui->TouchPad && Shown(&ui->TouchPad->gameObject())) screens.push_back("TouchPad");
    if (engine::RectTransform* layer = ui->Popup.Get()) {
      for (int i = 0; i < layer->childCount(); ++i) {
        const engine::GameObject& popup = layer->GetChild(i)->gameObject();
        if (!popup.IsDestroyPending()) popups.push_back(PopupTypeName(popup));
      }
    }
  }
  // Back to front, so that of two widgets with one name the one on top is reported.
  Json texts = Json::object();
  Json buttons = Json::object();
  for (const engine::Canvas* canvas : engine::UiSystem::Current().CanvasesInDrawOrder()) {
    for (const engine::Text* text : canvas->gameObject().GetComponentsInChildren<engine::Text>())
      if (text->enabled() && HasSize(*text)) texts[text->gameObject().name()] = text->text();
    for (const engine::Button* button : canvas->gameObject().GetComponentsInChildren<engine::Button>())
      if (button->enabled() && HasSize(*button))
        buttons[button->gameObject().name()] = {{"interactable", button->IsInteractable()}};
  }
  return {{"screens", std::move(screens)},
          {"popups", std::move(popups)},
          {"texts", std::move(texts)},
          {"buttons", std::move(buttons)},
          {"timeScale", engine::Time::timeScale()}};
}

}  // namespace headless
