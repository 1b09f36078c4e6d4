/*
 * Turns the text of a material file into a Material and makes separate copies of existing ones.
 * Parsing goes through MaterialFile, a plain struct whose registered fields describe the JSON
 * members; it names the texture by path, which the caller's lookup then turns into a texture. A
 * failure at either step gives nullptr and an error that starts with the file name.
 */
#include "platform/render/material.h"

#include "platform/content/json.h"
#include "platform/core/strings.h"

ENGINE_DEFINE_ENUM(engine::MaterialBlend, "MaterialBlend",
                   {{"Opaque", engine::MaterialBlend::Opaque},
                    {"Transparent", engine::MaterialBlend::Transparent},
                    {"Additive", engine::MaterialBlend::Additive}});

namespace engine {
namespace {

// A "material/1" file; the texture is a content path.
struct MaterialFile {
  Color color = Color::White();
  // Empty means no texture, and then the lookup is not called.
  std::string texture;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  MaterialBlend blend = MaterialBlend::Opaque;
  bool unlit = false;
};

}  // namespace
}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::MaterialFile);
ENGINE_DEFINE_STRUCT(engine::MaterialFile, "MaterialFile") {
  t.Field("color", &engine::MaterialFile::color);
  t.Field("texture", &engine::MaterialFile::texture);
  t.Field("textureScale", &engine::MaterialFile::textureScale);
  t.Field("textureOffset", &engine::MaterialFile::textureOffset);
  t.Field("blend", &engine::MaterialFile::blend);
  t.Field("unlit", &engine::MaterialFile::unlit);
}

namespace engine {

std::shared_ptr<Material> Material::Copy() const {
  // Copies member by member, so a field added to Material must be added here too, or copies
  // silently get its default. Copying the shared_ptr shares the texture, and a copy of a copy ends
  // in "(Instance) (Instance)".
  auto copy = std::make_shared<Material>();
  copy->name = name + " (Instance)";
  copy->color = color;
  copy->mainTexture = mainTexture;
  copy->textureScale = textureScale;
  copy->textureOffset = textureOffset;
  copy->blend = blend;
  copy->unlit = unlit;
  return copy;
}

std::shared_ptr<Material> ParseMaterialFile(const std::string& fileName, const std::string& text,
                                            const TextureLookup& loadTexture, std::string& error) {
  MaterialFile file;
  if (!ParseJsonDocument(text, "material/1", file, error)) {
    error = fileName + ": " + error;
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->color = file.color;
  material->textureScale = file.textureScale;
  material->textureOffset = file.textureOffset;
  material->blend = file.blend;
  material->unlit = file.unlit;
  if (!file.texture.empty()) {
    material->mainTexture = loadTexture(file.texture);
    // A named texture that cannot be found refuses the whole material rather than giving an
    // untextured one.
    if (!material->mainTexture) {
      error = fileName + ": " + MemberError("texture", Concat("no texture at \"", file.texture, "\""));
      return nullptr;
    }
  }
  return material;
}

}  // namespace engine
