#pragma once
// The asset store: content loaded by path from the content root, cached, and never an exception.
//
// Paths are content paths such as "Table/level.0.json", "Theme/Scene_1" or "cars/car_01": '/'
// separated, relative to the root. A path that would leave the root (.., an absolute path, a link
// that points outside) is refused with a log line, since table and remote values end up in paths.
// A missing asset is nullptr. Each path is tried once: misses and failures are remembered, like
// hits, until Clear().
//
// Kinds of asset are open: each asset class (sprites, materials, sound clips...) registers a
// loader under its kAssetType name; "text" is built in. Template files are JSON with a "format"
// member, and each format ("template/1", "level/1", ...) registers a builder; "template/1" is
// built in (platform/content/template_reader.h). Scenes are read from "Scenes/<name>.json"; the
// store is the engine's scene source from the moment it exists, so create it (AssetStore::Current())
// before the first scene load.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/json_fwd.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"

namespace engine {

class GameObject;
class Scene;

// A text file of the content, as it is (JSON tables are read from these).
class TextAsset : public Asset {
 public:
  static constexpr const char* kAssetType = "text";
  std::string text;
};

class AssetStore : public EngineModule {
 public:
  explicit AssetStore(Engine& engine);
  ~AssetStore() override;

  // The store of the current engine (created on first use).
  static AssetStore& Current();

  // The content folder (default: DefaultRoot()). Changing it forgets everything cached.
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }
  // The content/ shipped with the game.
  static std::filesystem::path DefaultRoot();

  // The file for a content path, with `extension` appended when given; nullopt (with a log line)
  // when the path would leave the root. The file need not exist.
  std::optional<std::filesystem::path> Resolve(std::string_view contentPath, std::string_view extension = {}) const;
  // The whole file, or nullopt when it is missing, unreadable or refused. For loaders.
  std::optional<std::string> ReadFile(std::string_view contentPath, std::string_view extension = {}) const;

  // A text file, by its full content path (extension included).
  std::shared_ptr<TextAsset> LoadText(std::string_view contentPath) { return Load<TextAsset>(contentPath); }
  // The root of a template (a hierarchy in the asset scene, never live), from "<path>.json".
  // Failures are logged with the file, the object and the field at fault.
  GameObject* LoadTemplate(std::string_view contentPath);
  // As above, for builders of templates: the failure is handed back instead of logged, so that a
  // template inside a template reports as one message.
  GameObject* LoadTemplate(std::string_view contentPath, std::string& error);
  // Builds a template from the text of a template file that does not come from the content
  // folder (a level file given on the command line) and serves it under `contentPath` from then
  // on, replacing what was there. `fileName` names the file in errors.
  GameObject* AddTemplate(std::string_view contentPath, const std::string& fileName, const std::string& text,
                          std::string& error);
  // The content path of a template root this store loaded, if `go` is one.
  std::optional<std::string> TemplatePathOf(const GameObject& go) const;
  // An asset of a registered type.
  std::shared_ptr<Asset> Load(std::string_view assetType, std::string_view contentPath);
  template <class T>
  std::shared_ptr<T> Load(std::string_view contentPath) {
    return std::dynamic_pointer_cast<T>(Load(T::kAssetType, contentPath));
  }
  // Fills `scene` from "Scenes/<name>.json"; false (with a log line) when there is none or it is
  // bad, and then nothing of it is left in the scene. Objects wake once the scene is complete.
  bool BuildScene(const std::string& name, Scene& scene);
  // Loads the templates that "Scenes/<name>.json" places (and, with them, what they refer to), so
  // that building the scene later reads none of them from disk. Nothing of the scene is built;
  // a scene that is missing or bad is left for BuildScene to report.
  void PreloadScene(const std::string& name);
  // Forgets every cached asset and destroys every loaded template (content changed, tests).
  void Clear();

  // Makes an asset of a type from its content path, or returns nullptr after logging why.
  using Loader = std::function<std::shared_ptr<Asset>(AssetStore& store, const std::string& contentPath)>;
  static void RegisterLoader(std::string assetType, Loader loader);
  // Builds a template in the asset scene from a parsed file of one format and returns its root.
  // On failure it returns nullptr with `error` naming the object and field (the store adds the
  // file); whatever it left in the asset scene is destroyed by the store.
  using TemplateBuilder = std::function<GameObject*(AssetStore& store, const std::string& contentPath,
                                                    const Json& document, std::string& error)>;
  static void RegisterTemplateFormat(std::string format, TemplateBuilder builder);

 private:
  struct Impl;
  GameObject* BuildTemplate(const std::string& path, const std::string& file, std::string& error);
  GameObject* BuildTemplateFromText(const std::string& path, const std::string& file, const std::string& text,
                                    std::string& error);

  Engine& engine_;
  std::filesystem::path root_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
