#pragma once
// Instantiate: deep copies of any live hierarchy or template.
//
// Every object of the original's hierarchy is copied with its name, layer, tag, active flag,
// local placement and components; the components' authored fields (their field tables) are
// copied, and references that point inside the copied hierarchy are redirected to the copies,
// while references to anything outside stay as they are. Runtime state starts at the
// constructor's defaults. The copies wake up (Awake, OnEnable) when the copy is complete.
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

// Originals to copies, objects and components alike.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  Object* Remap(Object* o) const {
    const auto it = map.find(o);
    return it == map.end() ? o : it->second;
  }
};

void CopyFieldValue(const TypeDesc& type, const void* src, void* dst, const CloneMap& map);
void CopyComponentFields(const ComponentType& type, const Component& src, Component& dst, const CloneMap& map);

// The copy is placed under parent with the original's local placement, or at the top level of
// the active scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// As Instantiate, at the top level of a given scene (the asset scene, for nested templates).
GameObject* InstantiateInScene(const GameObject& original, Scene& scene);

// Copies the component's object and returns the copy of the component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  const GameObject& go = original.gameObject();
  size_t index = 0;
  while (go.components()[index].get() != &original) ++index;
  GameObject* copy = Instantiate(go, parent);
  return copy && index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

}  // namespace engine
