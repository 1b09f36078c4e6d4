#pragma once
// A toggle of the settings on an object with a button: its image shows the on or the off sprite
// of the stored choice, read again each time it is switched on; a click flips the choice.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class SettingToggle : public engine::Component {
 public:
  engine::Ref<engine::Image> img;
  std::shared_ptr<engine::Sprite> onSprite;
  std::shared_ptr<engine::Sprite> offSprite;

  // Shows the stored choice, then listens to the button's clicks.
  void Start() override;
  void OnEnable() override { Refresh(); }

 protected:
  virtual void Refresh() = 0;
  virtual void Toggle() = 0;
  void ShowOn(bool on);
};
