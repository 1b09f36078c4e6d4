/*
 * Builds game objects and attaches components to them. Creation hands ownership to the current
 * engine, which decides when the object wakes, while a component added to an already active object
 * is woken here directly.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

// The transform becomes the first component, so the destructor, which pops from the back, frees it
// last.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  transform_ = transform.get();
  transform_->owner_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go before the object, newest first, the transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
  return CreateWithTransform(std::make_unique<Transform>(), std::move(name), scene);
}

GameObject* GameObject::CreateWithTransform(std::unique_ptr<Transform> transform, std::string name, Scene* scene) {
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(transform)));
  return engine.Adopt(std::move(go), scene ? scene : engine.scenes().GetActiveScene());
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().RefreshActive(*this);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, uint32_t callbackMask) {
  Component* c = component.get();
  c->owner_ = this;
  c->callbacks_ = callbackMask;
  components_.push_back(std::move(component));
  // On an inactive object, or one waiting in a batch, nothing is called yet; ActivateComponents
  // does it once the object becomes active.
  if (activeInHierarchy_) {
    Engine& engine = Engine::Current();
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component, switched the object off or asked for destruction, so
    // all three are checked afterwards.
    if (c->enabled_ && activeInHierarchy_ && !c->destroyPending_) engine.EnableComponent(*c);
  }
  return c;
}

}  // namespace engine
