#pragma once
// Scenes: named sets of top-level objects. One scene is active (new objects go there); others may
// be loaded on top of it; a keep-alive scene holds what survives scene loads. Templates live in
// an asset scene that is never live: its objects get no lifecycle calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Engine;

class Scene {
 public:
  const std::string& name() const { return name_; }
  // False only for the asset scene.
  bool isLive() const { return live_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);

  std::string name_;
  bool live_;
  bool unloadRequested_ = false;
  uint64_t unloadFrame_ = 0;
  std::vector<GameObject*> roots_;
};

// Fills `scene` with the content of the scene file `name`; false when there is none.
using SceneSource = std::function<bool(const std::string& name, Scene& scene)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetSceneSource(SceneSource source) { source_ = std::move(source); }

  // Replaces every scene but the keep-alive one, at the end of this frame.
  void LoadScene(const std::string& name);
  // Adds a scene on top, at the end of this frame.
  void LoadSceneAdditive(const std::string& name);
  // Removes a scene by name in the background: it is gone at the end of the next frame.
  void UnloadSceneAsync(const std::string& name);
  // Loads at once (start-up, tools). Returns false when the scene does not exist.
  bool LoadSceneNow(const std::string& name, bool additive);

  Scene* GetActiveScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int i) const { return scenes_.at(static_cast<size_t>(i)).get(); }
  Scene& KeepAliveScene();
  Scene& AssetScene() { return *assetScene_; }
  // An empty live scene, added now.
  Scene& CreateScene(const std::string& name);

  // Carries out requested loads and unloads; called by the engine at the end of a frame.
  void ProcessPending(uint64_t frame);
  // Destroys every scene and its objects (engine shutdown).
  void UnloadAll();

 private:
  struct Request {
    std::string name;
    bool additive;
  };
  void UnloadNow(Scene& scene);

  Engine& engine_;
  SceneSource source_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> assetScene_;
  Scene* keepAlive_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<Request> requests_;
};

}  // namespace engine
