#include "platform/render/material.h"

#include "platform/core/strings.h"
#include "platform/render/json_values.h"

ENGINE_DEFINE_ENUM(engine::MaterialBlend, "MaterialBlend",
                   {{"Opaque", engine::MaterialBlend::Opaque},
                    {"Transparent", engine::MaterialBlend::Transparent},
                    {"Additive", engine::MaterialBlend::Additive}});

namespace engine {

std::shared_ptr<Material> Material::Copy() const {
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
  JsonReader reader(fileName);
  const auto doc = reader.ParseDocument(text, "material/1");
  auto material = std::make_shared<Material>();
  std::string texturePath;
  bool ok = doc.has_value() && reader.ReadColor(*doc, "", "color", material->color) &&
            reader.ReadString(*doc, "", "texture", texturePath) &&
            reader.ReadVector2(*doc, "", "textureScale", material->textureScale) &&
            reader.ReadVector2(*doc, "", "textureOffset", material->textureOffset) &&
            reader.ReadEnum(*doc, "", "blend", material->blend,
                            {{"Opaque", MaterialBlend::Opaque},
                             {"Transparent", MaterialBlend::Transparent},
                             {"Additive", MaterialBlend::Additive}}) &&
            reader.ReadBool(*doc, "", "unlit", material->unlit);
  if (ok && !texturePath.empty()) {
    material->mainTexture = loadTexture(texturePath);
    if (!material->mainTexture) ok = reader.Fail("texture", Concat("no texture at \"", texturePath, "\""));
  }
  if (!ok) {
    error = reader.error();
    return nullptr;
  }
  return material;
}

}  // namespace engine
