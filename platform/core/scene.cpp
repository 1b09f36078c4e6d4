/*
 * Owns the loaded scenes and tracks which one is active. Loads and unloads asked for by name are
 * only recorded; ProcessPending carries them out, unloads first. A plain load replaces all scenes
 * but the keep-alive one, while an additive load leaves the active scene as it was.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }

void Scene::RemoveRoot(GameObject* go) {
  const auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Held outside scenes_, so name lookups and scene loads do not touch it.
  assetScene_.reset(new Scene("(assets)", false));
  active_ = &CreateScene("Untitled");
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(const std::string& name) {
  // Scenes are held by pointer, so references to them survive growth of the vector.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, true)));
  return *scenes_.back();
}

Scene& SceneManager::KeepAliveScene() {
  if (!keepAlive_) keepAlive_ = &CreateScene("KeepAcrossLoads");
  return *keepAlive_;
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && scene->isLive()) active_ = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name && s.get() != keepAlive_) return s.get();
  return nullptr;
}

void SceneManager::LoadScene(const std::string& name) { requests_.push_back({name, false}); }

void SceneManager::LoadSceneAdditive(const std::string& name) { requests_.push_back({name, true}); }

void SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    Debug::LogWarning("unload of scene \"" + name + "\": no such scene is loaded");
    return;
  }
  // A repeated request keeps the first deadline: asked in frame 10, the scene goes once
  // ProcessPending is given 11 or more.
  if (!scene->unloadRequested_) {
    scene->unloadRequested_ = true;
    scene->unloadFrame_ = engine_.time().frameCount + 1;
  }
}

bool SceneManager::LoadSceneNow(const std::string& name, bool additive) {
  Scene& scene = CreateScene(name);
  Scene* previousActive = active_;
  Engine::CreationBatch batch(engine_);
  active_ = &scene;  // objects the source creates without naming a scene land here
  if (!source_ || !source_(name, scene)) {
    Debug::LogError("scene \"" + name + "\" not found");
    // Restored before the unload, so that UnloadNow does not see the failed scene as active and
    // pick a replacement.
    active_ = previousActive;
    UnloadNow(scene);  // whatever was half built goes before it ever woke up
    return false;
  }
  if (additive) {
    active_ = previousActive;
    return true;
  }
  // The new scene's objects wake up when the batch closes, after the old ones are gone.
  std::vector<Scene*> old;
  for (const auto& s : scenes_)
    if (s.get() != &scene && s.get() != keepAlive_) old.push_back(s.get());
  // UnloadNow erases from scenes_, hence the separate list.
  for (Scene* s : old) UnloadNow(*s);
  active_ = &scene;
  return true;
}

void SceneManager::ProcessPending(uint64_t frame) {
  std::vector<Scene*> due;
  for (const auto& s : scenes_)
    if (s->unloadRequested_ && s->unloadFrame_ <= frame) due.push_back(s.get());
  for (Scene* s : due) UnloadNow(*s);

  std::vector<Request> requests;
  // Loads requested while these run land in the emptied list and wait for the next call.
  requests.swap(requests_);
  for (const Request& r : requests) LoadSceneNow(r.name, r.additive);
}

// The first loop relies on DestroyObjectNow taking each object off roots_. If the active scene
// goes, the first remaining one other than keep-alive takes over, or a new "Untitled", so active_
// is not left null.
void SceneManager::UnloadNow(Scene& scene) {
  while (!scene.roots_.empty()) engine_.DestroyObjectNow(*scene.roots_.back());
  const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  if (keepAlive_ == &scene) keepAlive_ = nullptr;
  // Read before the erase, which frees the scene.
  const bool wasActive = active_ == &scene;
  scenes_.erase(it);
  if (wasActive) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s.get() != keepAlive_) {
        active_ = s.get();
        break;
      }
    if (!active_) active_ = &CreateScene("Untitled");
  }
}

// Goes newest first and, unlike UnloadNow, creates no replacement: active_ ends up null. The asset
// scene is emptied last but stays allocated.
void SceneManager::UnloadAll() {
  requests_.clear();
  while (!scenes_.empty()) {
    Scene& s = *scenes_.back();
    while (!s.roots_.empty()) engine_.DestroyObjectNow(*s.roots_.back());
    scenes_.pop_back();
  }
  keepAlive_ = nullptr;
  active_ = nullptr;
  while (!assetScene_->roots_.empty()) engine_.DestroyObjectNow(*assetScene_->roots_.back());
}

}  // namespace engine
