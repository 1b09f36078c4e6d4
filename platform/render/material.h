#pragma once
// Material: how a surface is drawn. Renderers share a loaded material until one asks for its own
// copy (Renderer::material()), after which changes to that copy show on that renderer only.
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {

// How the surface combines with what is behind it.
enum class MaterialBlend { Opaque, Transparent, Additive };

class Material : public Asset {
 public:
  static constexpr const char* kAssetType = "material";

  Material() = default;
  // A copy with its own name; the texture stays shared.
  std::shared_ptr<Material> Copy() const;

  std::string name = "Material";  // loaded materials take their file's name
  Color color = Color::White();  // multiplies the texture
  std::shared_ptr<Texture> mainTexture;
  Vector2 textureScale{1, 1};  // tiling of the texture coordinates
  Vector2 textureOffset{0, 0};
  MaterialBlend blend = MaterialBlend::Opaque;
  bool unlit = false;  // ignores the lights: drawn at its colour
};

// Reads a "material/1" JSON file. nullptr with `error` set on a problem.
std::shared_ptr<Material> ParseMaterialFile(const std::string& fileName, const std::string& text,
                                            const TextureLookup& loadTexture, std::string& error);

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::MaterialBlend);
