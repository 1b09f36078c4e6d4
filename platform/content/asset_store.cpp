/*
 * Turns content paths into cached assets, templates and scene objects. A path is resolved against
 * the canonical root, its normalized form is the cache key, and on a cache miss a loader or format
 * builder from a process-wide registry makes the object. Template roots live in the engine's asset
 * scene and the cache refers to them by Ref, so it notices when one was destroyed elsewhere.
 * Builders can call back into LoadTemplate for templates placed inside others, and the stack of
 * paths being built stops cycles. Register loaders and formats before they are needed, since
 * failures are remembered.
 */
#include "platform/content/asset_store.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/content/content_path.h"
#include "platform/content/json.h"
#include "platform/content/template_reader.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"

#ifndef VANDREL_CONTENT_DIR
#define VANDREL_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

struct Registries {
  std::unordered_map<std::string, AssetStore::Loader> loaders;
  std::unordered_map<std::string, AssetStore::TemplateBuilder> formats;
};

// A function-local static is built at the first call, so static initializers such as
// kTextLoaderRegistered can register here whatever order the translation units start in.
Registries& Registry() {
  static Registries registries;
  return registries;
}

std::shared_ptr<Asset> LoadTextAsset(AssetStore& store, const std::string& contentPath) {
  std::optional<std::string> text = store.ReadFile(contentPath);
  if (!text) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(*text);
  return asset;
}

// The comma expression turns the void call into a bool, so that the registration runs as part of
// static initialization.
[[maybe_unused]] const bool kTextLoaderRegistered =
    (AssetStore::RegisterLoader(TextAsset::kAssetType, &LoadTextAsset), true);

constexpr const char* kSceneFolder = "Scenes/";
constexpr const char* kSceneFormat = "scene/1";

// Destroys the top-level objects of `scene` that were not there before and are not kept.
void DestroyNewRoots(Scene& scene, const std::vector<GameObject*>& before, const std::function<bool(GameObject*)>& keep) {
  // Gathered first and destroyed afterwards, because destroying a root changes the list being
  // walked. The Refs cover a root that goes away while another is being destroyed.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* go : scene.rootObjects())
    if (std::find(before.begin(), before.end(), go) == before.end() && !keep(go)) doomed.emplace_back(go);
  for (const Ref<GameObject>& r : doomed)
    if (GameObject* go = r.Get()) Engine::Current().DestroyImmediate(*go);
}

// Every template that a scene or template document places ("instance" members), at any depth.
void CollectInstances(const Json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    // Takes a string member called "instance" wherever it occurs. A template placed twice is
    // listed twice; the second LoadTemplate is answered from the cache.
    if (const auto it = node.find("instance"); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
    for (const auto& [key, value] : node.items()) CollectInstances(value, out);
  } else if (node.is_array()) {
    for (const Json& value : node) CollectInstances(value, out);
  }
}

}  // namespace

struct AssetStore::Impl {
  std::filesystem::path canonicalRoot;
  // Keyed by asset type and normalized path; nullptr remembers a miss.
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets;
  // Three states: a live root is a loaded template; no root but an error is a remembered failure;
  // neither means that the template was destroyed after loading and has to be built again.
  struct TemplateEntry {
    Ref<GameObject> root;
    std::string error;  // why it failed, when it did
  };
  std::unordered_map<std::string, TemplateEntry> templates;  // keyed by content path (no extension)
  std::vector<std::string> building;                          // templates being built, outermost first

  std::optional<ResolvedContentPath> Resolve(std::string_view path, std::string_view extension,
                                             std::string& problem) const {
    return ResolveContentPath(canonicalRoot, path, extension, problem);
  }
  bool IsLoadedTemplate(const GameObject* go) const {
    for (const auto& [path, entry] : templates)
      if (entry.root.Get() == go) return true;
    return false;
  }
};

AssetStore::AssetStore(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  SetRoot(DefaultRoot());
  // The callback captures this, which is why the destructor has to take it back.
  engine_.scenes().SetSceneSource([this](const std::string& name, Scene& scene) { return BuildScene(name, scene); });
}

AssetStore::~AssetStore() { engine_.scenes().SetSceneSource({}); }

AssetStore& AssetStore::Current() { return Engine::Current().GetModule<AssetStore>(); }

std::filesystem::path AssetStore::DefaultRoot() { return VANDREL_CONTENT_DIR; }

// Clears first, since cached entries belong to the old root. The canonical form is what
// ResolveContentPath compares link targets with; weakly_canonical also works for a folder that
// does not exist yet.
void AssetStore::SetRoot(const std::filesystem::path& root) {
  Clear();
  root_ = root;
  std::error_code ec;
  impl_->canonicalRoot = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
  if (ec) {
    Debug::LogError(Concat("asset store: the content folder ", root, " cannot be used (", ec.message(), ")"));
    impl_->canonicalRoot = std::filesystem::absolute(root, ec);
  }
}

std::optional<std::filesystem::path> AssetStore::Resolve(std::string_view contentPath, std::string_view extension) const {
  std::string problem;
  std::optional<ResolvedContentPath> resolved = impl_->Resolve(contentPath, extension, problem);
  if (!resolved) {
    Debug::LogWarning(Concat("asset store: refused the content path \"", PrintableContentPath(contentPath), extension, "\": ", problem));
    return std::nullopt;
  }
  return resolved->file;
}

std::optional<std::string> AssetStore::ReadFile(std::string_view contentPath, std::string_view extension) const {
  const std::optional<std::filesystem::path> file = Resolve(contentPath, extension);
  std::error_code ec;
  if (!file || !std::filesystem::exists(*file, ec)) return std::nullopt;  // a missing asset is no error here
  std::string error;
  std::optional<std::string> bytes = ReadWholeFile(*file, error);
  if (!bytes) Debug::LogWarning(Concat("asset store: \"", contentPath, extension, "\" ", error));
  return bytes;
}

std::shared_ptr<Asset> AssetStore::Load(std::string_view assetType, std::string_view contentPath) {
  std::string problem;
  const std::optional<ResolvedContentPath> resolved = impl_->Resolve(contentPath, {}, problem);
  // For "a//b" and "a/b" the key is the same, the type, a newline and "a/b", so both share one
  // entry. A refused path has no normalized form and is kept under its raw text, which makes its
  // warning appear once.
  const std::string key = Concat(assetType, '\n', resolved ? resolved->normalized : std::string(contentPath));
  if (const auto it = impl_->assets.find(key); it != impl_->assets.end()) return it->second;

  std::shared_ptr<Asset> asset;
  const auto loader = Registry().loaders.find(std::string(assetType));
  if (!resolved) {
    Debug::LogWarning(Concat("asset store: refused the content path \"", PrintableContentPath(contentPath), "\": ", problem));
  } else if (loader == Registry().loaders.end()) {
    Debug::LogError(Concat("asset store: no loader for assets of type \"", assetType, "\" (asked for \"",
                           resolved->normalized, "\")"));
  } else {
    asset = loader->second(*this, resolved->normalized);
    if (!asset) {
      Debug::LogWarning(Concat("asset store: no ", assetType, " at \"", resolved->normalized, "\""));
    } else if (asset->path().empty()) {
      asset->SetPath(resolved->normalized);
    }
  }
  // Stores nullptr as well, so a missing asset is searched for and logged once. The entry is
  // looked up afresh by key because the loader may have loaded other assets through the store and
  // changed the map.
  impl_->assets[key] = asset;
  return asset;
}

// A remembered failure is logged again on each call, since the cached error text comes back
// without a new build.
GameObject* AssetStore::LoadTemplate(std::string_view contentPath) {
  std::string error;
  GameObject* root = LoadTemplate(contentPath, error);
  if (!root) Debug::LogError("template: " + error);
  return root;
}

GameObject* AssetStore::LoadTemplate(std::string_view contentPath, std::string& error) {
  std::string problem;
  const std::optional<ResolvedContentPath> resolved = impl_->Resolve(contentPath, ".json", problem);
  if (!resolved) {
    error = Concat("refused the content path \"", PrintableContentPath(contentPath), "\": ", problem);
    return nullptr;
  }
  const std::string file = resolved->normalized;
  // Cuts the five characters that resolving appended: "cars//car_01" became "cars/car_01.json" and
  // is cached as "cars/car_01".
  const std::string path = file.substr(0, file.size() - 5);  // without ".json"
  if (const auto it = impl_->templates.find(path); it != impl_->templates.end()) {
    if (GameObject* root = it->second.root.Get()) return root;
    if (!it->second.error.empty()) {
      error = it->second.error;
      return nullptr;
    }
    impl_->templates.erase(it);  // destroyed since it was loaded: build it again
  }
  // If A places B and B places A, the stack holds A, B when A is asked for again, and the error
  // names B, the innermost template. Without this test the builds would recurse without end.
  if (std::find(impl_->building.begin(), impl_->building.end(), path) != impl_->building.end()) {
    error = Concat(file, ": the template contains itself (through ", impl_->building.back(), ")");
    return nullptr;
  }
  impl_->building.push_back(path);
  GameObject* root = BuildTemplate(path, file, error);
  impl_->building.pop_back();
  // Written after the build, when nested templates have made their own entries. The error stays
  // empty for a built root, so that once the root is destroyed LoadTemplate rebuilds it instead of
  // reporting a failure.
  impl_->templates[path] = {Ref<GameObject>(root), root ? std::string() : error};
  return root;
}

GameObject* AssetStore::BuildTemplate(const std::string& path, const std::string& file, std::string& error) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) {
    error = Concat("no template at \"", path, "\" (", file, " is missing)");
    return nullptr;
  }
  return BuildTemplateFromText(path, file, *text, error);
}

GameObject* AssetStore::AddTemplate(std::string_view contentPath, const std::string& fileName, const std::string& text,
                                    std::string& error) {
  std::string problem;
  const std::optional<ResolvedContentPath> resolved = impl_->Resolve(contentPath, ".json", problem);
  if (!resolved) {
    error = Concat("refused the content path \"", PrintableContentPath(contentPath), "\": ", problem);
    return nullptr;
  }
  const std::string path = resolved->normalized.substr(0, resolved->normalized.size() - 5);
  // The old root goes before the new one is built, and the entry is overwritten even when the
  // build fails, so a bad replacement leaves the path failing with the new error. Clear() forgets
  // an added template too.
  if (const auto it = impl_->templates.find(path); it != impl_->templates.end())
    if (GameObject* old = it->second.root.Get()) engine_.DestroyImmediate(*old);
  GameObject* root = BuildTemplateFromText(path, fileName, text, error);
  impl_->templates[path] = {Ref<GameObject>(root), root ? std::string() : error};
  return root;
}

GameObject* AssetStore::BuildTemplateFromText(const std::string& path, const std::string& file, const std::string& text,
                                              std::string& error) {
  std::string problem;
  const std::optional<Json> doc = ParseJson(text, &problem);
  if (!doc) {
    error = Concat(file, ": ", problem);
    return nullptr;
  }
  const Json* format = doc->is_object() && doc->contains("format") ? &(*doc)["format"] : nullptr;
  if (!format || !format->is_string()) {
    error = Concat(file, ": member \"format\": expected the name of a template format");
    return nullptr;
  }
  const auto builder = Registry().formats.find(format->get<std::string>());
  if (builder == Registry().formats.end()) {
    std::string known;
    for (const auto& [name, b] : Registry().formats) known += (known.empty() ? "" : ", ") + name;
    error = Concat(file, ": member \"format\": unknown format \"", format->get<std::string>(), "\" (known: ", known, ")");
    return nullptr;
  }

  Scene& assets = engine_.scenes().AssetScene();
  // Remembers what the asset scene held, which includes the half-built objects of an outer
  // template when this one is nested, so that a failure here removes none of them.
  const std::vector<GameObject*> before = assets.rootObjects();
  GameObject* root = builder->second(*this, path, *doc, problem);
  if (root && (root->scene() != &assets || root->transform().parent() != nullptr)) {
    problem = Concat("the builder of \"", format->get<std::string>(), "\" returned an object that is not a template root");
    root = nullptr;
  }
  if (!root) {
    // Nested templates that finished during this build are cached in their own right and stay; the
    // rest of the new roots go.
    DestroyNewRoots(assets, before, [this](GameObject* go) { return impl_->IsLoadedTemplate(go); });
    error = Concat(file, ": ", problem);
  }
  return root;
}

std::optional<std::string> AssetStore::TemplatePathOf(const GameObject& go) const {
  for (const auto& [path, entry] : impl_->templates)
    if (entry.root.Get() == &go) return path;
  return std::nullopt;
}

bool AssetStore::BuildScene(const std::string& name, Scene& scene) {
  Engine::CreationBatch batch(engine_);  // nothing wakes before the whole scene is there
  const std::string path = kSceneFolder + name;
  std::string problem;
  const std::optional<ResolvedContentPath> resolved = impl_->Resolve(path, ".json", problem);
  if (!resolved) {
    Debug::LogWarning(Concat("asset store: refused the scene name \"", PrintableContentPath(name), "\": ", problem));
    return false;
  }
  const std::string& file = resolved->normalized;
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return false;  // the scene manager reports a scene that does not exist
  std::string error;
  const std::optional<Json> doc = ParseJson(*text, &problem);
  if (!doc) {
    error = problem;
  } else if (!doc->is_object() || !doc->contains("format") || (*doc)["format"] != kSceneFormat) {
    error = Concat("member \"format\": expected \"", kSceneFormat, "\"");
  } else {
    // On failure the scene keeps the objects it had before and loses the new ones, with no
    // exceptions.
    const std::vector<GameObject*> before = scene.rootObjects();
    if (BuildSceneObjects(*this, *doc, scene, error)) return true;
    DestroyNewRoots(scene, before, [](GameObject*) { return false; });
  }
  Debug::LogError(Concat("scene: ", file, ": ", error));
  return false;
}

void AssetStore::PreloadScene(const std::string& name) {
  std::string problem;
  const std::optional<ResolvedContentPath> resolved = impl_->Resolve(kSceneFolder + name, ".json", problem);
  if (!resolved) return;
  const std::optional<std::string> text = ReadFile(resolved->normalized);
  const std::optional<Json> doc = text ? ParseJson(*text, &problem) : std::nullopt;
  if (!doc) return;
  std::vector<std::string> instances;
  CollectInstances(*doc, instances);
  // LoadTemplate logs a template that fails; failure and success both stay cached for the later
  // BuildScene.
  for (const std::string& path : instances) LoadTemplate(path);
}

void AssetStore::Clear() {
  // Copies the Refs and empties the maps before destroying anything, so code that runs during
  // destruction and reaches the store meets an empty cache, not a map being walked.
  std::vector<Ref<GameObject>> roots;
  for (const auto& [path, entry] : impl_->templates) roots.push_back(entry.root);
  impl_->templates.clear();
  impl_->assets.clear();
  for (const Ref<GameObject>& r : roots)
    if (GameObject* go = r.Get()) engine_.DestroyImmediate(*go);
}

// A later registration under the same name replaces the earlier one, but does not undo a miss
// already remembered; that takes Clear().
void AssetStore::RegisterLoader(std::string assetType, Loader loader) {
  Registry().loaders[std::move(assetType)] = std::move(loader);
}

void AssetStore::RegisterTemplateFormat(std::string format, TemplateBuilder builder) {
  Registry().formats[std::move(format)] = std::move(builder);
}

}  // namespace engine
