#pragma once
// GameObject: a named node of the scene with a Transform and components.
// Objects are owned by the engine; code holds Ref<GameObject> across frames, never raw pointers.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject final : public Object {
 public:
  // Creates an object at the top level of `scene` (default: the active scene). When created in a
  // live scene outside of a batch, it is active at once.
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // As Create, with a transform of a derived type (a rectangle transform for widgets).
  static GameObject* CreateWithTransform(std::unique_ptr<Transform> transform, std::string name, Scene* scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  // Destroy was asked for; the object goes at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T> T* AddComponent();
  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  // This object first, then its descendants depth first in child order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component built elsewhere (the type registry's factories use this).
  Component* AddComponentInstance(std::unique_ptr<Component> component, uint32_t callbackMask);

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneManager;
  GameObject(std::string name, std::unique_ptr<Transform> transform);

  template <class T, class Visit> bool VisitHierarchy(bool includeInactive, Visit&& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool awaitingBatch_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t storeIndex_ = 0;  // position in the engine's object store
};


template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  return static_cast<T*>(AddComponentInstance(std::make_unique<T>(), CallbackMaskOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T, class Visit>
bool GameObject::VisitHierarchy(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (visit(t)) return true;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (transform_->GetChild(i)->gameObject().VisitHierarchy<T>(includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy<T>(includeInactive, [&](T* t) { found = t; return true; });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitHierarchy<T>(includeInactive, [&](T* t) { out.push_back(t); return false; });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* c = go.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return owner_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const { return owner_->GetComponentInParent<T>(includeInactive); }

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
