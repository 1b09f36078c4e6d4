#pragma once
// One row of the skin table.
#include <memory>
#include <string>

#include "platform/core/type_registry.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class CarSkinInfo {
 public:
  int SkinId = 0;
  std::string Template;
  std::string Path;
  std::string Icon;
  bool Invaild = false;
  bool IsUnlock = false;

  // The shop icon, from "CarSkinIcon/" + Icon.
  std::shared_ptr<engine::Sprite> GetIconprite() const;
  // The car-body template, from "cars/" + Template.
  engine::GameObject* GetTemplate() const;
  void Init() {}
};

ENGINE_DECLARE_STRUCT(CarSkinInfo);
