// Loaders of the drawing assets for the asset store:
//   texture   "<path>.png"
//   sprite    "<path>.sprite.json" (sprite/1) when there is one, else the whole of "<path>.png"
//   material  "<path>.material.json" (material/1)
//   mesh      the built-in shapes ("Builtin/Cube"...), else "<path>.mesh.json" (mesh/1)
// A missing file is a missing asset (the store reports it); a bad one is logged here.
#include <filesystem>

#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_file.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

bool Exists(const AssetStore& store, const std::string& contentPath, std::string_view extension) {
  const auto file = store.Resolve(contentPath, extension);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

TextureLookup TexturesOf(AssetStore& store) {
  return [&store](const std::string& path) { return store.Load<Texture>(path); };
}

std::shared_ptr<Asset> LoadTexture(AssetStore& store, const std::string& contentPath) {
  if (!Exists(store, contentPath, ".png")) return nullptr;
  return Texture::FromFile(*store.Resolve(contentPath, ".png"));
}

std::shared_ptr<Asset> LoadSprite(AssetStore& store, const std::string& contentPath) {
  if (const auto text = store.ReadFile(contentPath, ".sprite.json")) {
    std::string error;
    auto sprite = ParseSpriteFile(contentPath + ".sprite.json", *text, contentPath, TexturesOf(store), error);
    if (!sprite) Debug::LogError("sprite: " + error);
    return sprite;
  }
  if (!Exists(store, contentPath, ".png")) return nullptr;
  return Sprite::Whole(store.Load<Texture>(contentPath));
}

std::shared_ptr<Asset> LoadMaterial(AssetStore& store, const std::string& contentPath) {
  const auto text = store.ReadFile(contentPath, ".material.json");
  if (!text) return nullptr;
  std::string error;
  auto material = ParseMaterialFile(contentPath + ".material.json", *text, TexturesOf(store), error);
  if (!material) {
    Debug::LogError("material: " + error);
    return nullptr;
  }
  material->SetPath(contentPath);
  material->name = material->Asset::name();
  return material;
}

// The built-in shapes by their paths, else a "mesh/1" file made by a content tool.
std::shared_ptr<Asset> LoadMesh(AssetStore& store, const std::string& contentPath) {
  if (const auto shape = PrimitiveFromPath(contentPath)) return CreatePrimitiveMesh(*shape);
  const auto text = store.ReadFile(contentPath, ".mesh.json");
  if (!text) return nullptr;
  std::string error;
  auto mesh = ParseMeshFile(contentPath + ".mesh.json", *text, error);
  if (!mesh) {
    Debug::LogError("mesh: " + error);
    return nullptr;
  }
  mesh->SetPath(contentPath);
  mesh->name = mesh->Asset::name();
  return mesh;
}

[[maybe_unused]] const bool kRegistered = [] {
  AssetStore::RegisterLoader(Texture::kAssetType, &LoadTexture);
  AssetStore::RegisterLoader(Sprite::kAssetType, &LoadSprite);
  AssetStore::RegisterLoader(Material::kAssetType, &LoadMaterial);
  AssetStore::RegisterLoader(Mesh::kAssetType, &LoadMesh);
  return true;
}();

}  // namespace
}  // namespace engine
