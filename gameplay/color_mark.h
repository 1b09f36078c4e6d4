#pragma once
// A shape that tells a colour without its hue, on a car's roof, its start marker or its bay:
// shown while the player has colour marks on (User.ColorMarks), and following that setting.
#include "framework/change_event.h"
#include "gameplay/game_color.h"
#include "platform/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace Vandrel::Game {

class ColorMark : public engine::Component {
 public:
  // Takes the shape of the colour of the car, bay or start marker it belongs to and starts
  // following the setting; a bulldozer's start marker has no colour and stays unmarked.
  void Start() override;
  void OnDestroy() override;

  engine::Ref<engine::SpriteRenderer> _renderer;

 private:
  void Show(bool on);

  bool m_subscribed = false;
  ChangeEvent<const bool&>::Token m_token = 0;
};

}  // namespace Vandrel::Game
