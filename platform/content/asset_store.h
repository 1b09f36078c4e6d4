#pragma once
// The asset store: content loaded by path from the content root, cached, and never an exception.
//
// Paths are content paths such as "Table/level.0.json", "Theme/Scene_1" or "cars/car_01": '/'
// separated, relative to the root. A path that would leave the root (.., an absolute path, a link
// that points outside) is refused with a log line, since table and remote values end up in paths.
// A missing asset is nullptr.
//
// Kinds of asset are open: each asset class (sprites, materials, sound clips...) registers a
// loader under its kAssetType name; template files are JSON with a "format" member, and each
// format ("template/1", "level/1", ...) registers a builder.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

  // The store of the current engine.
  static AssetStore& Current();

  // The content folder (default: the content/ shipped with the game).
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  static std::filesystem::path DefaultRoot();

  // The file for a content path, with `extension` appended when given; nullopt (with a log line)
  // when the path would leave the root. The file need not exist.
  std::optional<std::filesystem::path> Resolve(std::string_view contentPath, std::string_view extension = {}) const;

  // A text file, by its full content path (extension included).
  std::shared_ptr<TextAsset> LoadText(std::string_view contentPath);
  // The root of a template (an inactive hierarchy in the asset scene), from "<path>.json".
  GameObject* LoadTemplate(std::string_view contentPath);
  // An asset of a registered type.
  std::shared_ptr<Asset> Load(std::string_view assetType, std::string_view contentPath);
  template <class T>
  std::shared_ptr<T> Load(std::string_view contentPath) {
    if constexpr (std::is_same_v<T, TextAsset>) {
      return LoadText(contentPath);
    } else {
      return std::dynamic_pointer_cast<T>(Load(T::kAssetType, contentPath));
    }
  }
  // Fills `scene` from the scene file of that name; false when there is none.
  bool BuildScene(const std::string& name, Scene& scene);
  // Drops every cached asset and template (content changed on disk, tests).
  void Clear();

  // Makes an asset of a type from its content path, or returns nullptr after logging why.
  using Loader = std::function<std::shared_ptr<Asset>(AssetStore& store, const std::string& contentPath)>;
  static void RegisterLoader(std::string assetType, Loader loader);
  // Builds a template from a parsed file of a format. The JSON document is passed as text so
  // that no JSON library shows in this header; `error` names the file and member on failure.
  using TemplateBuilder = std::function<GameObject*(AssetStore& store, const std::string& contentPath,
                                                    const std::string& fileText, std::string& error)>;
  static void RegisterTemplateFormat(std::string format, TemplateBuilder builder);

 private:
  struct Impl;
  Engine& engine_;
  std::filesystem::path root_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
