#pragma once
// One cell of the shop: a skin's icon (or the locked picture), the highlight of the current skin,
// the highlight the draw's lottery moves over, and the unlock effect.
#include <functional>
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Animator;
class Image;
class Sprite;
}  // namespace engine

class CarSkinInfo;

class CarSkinItemUI : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  std::shared_ptr<engine::Sprite> UnlockSprite;
  engine::Ref<engine::GameObject> BgSelect;
  engine::Ref<engine::GameObject> BgRandoming;
  CarSkinInfo* Data = nullptr;
  std::function<void(CarSkinItemUI*)> onClick;
  engine::Ref<engine::Animator> Anim;

  void Start() override;

  void Setup(CarSkinInfo* data);
  void RefreshIcon();
  void SetSelect(bool sel);
  void SetRandoming(bool b);
  void PlayunlockAnim();
  void OnClick();

  bool IsOwned() const;
  bool IsSelected() const;
  bool IsRandoming() const;
};
