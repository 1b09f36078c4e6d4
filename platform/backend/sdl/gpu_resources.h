#pragma once
// Meshes and textures as the GPU holds them, uploaded on first use and again whenever their
// version changes: a texture whose source said which boxes changed (a font's, as it bakes glyphs)
// gets those boxes alone, and the levels below them. Entries remember their asset weakly, so an asset that is gone (and another
// made at the same address) is never confused with a live one; entries unused for a while are
// freed. A texture's file pixels leave the CPU once uploaded (Texture::ReleasePixels): uploading it
// again (after it was freed, or in another renderer) decodes the file again. Needs a current GL
// context.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

struct GpuMesh {
  unsigned int vertexArray = 0;
  unsigned int vertexBuffer = 0;
  unsigned int indexBuffer = 0;
  int indexCount = 0;
};

class GpuResources {
 public:
  // `trilinear`: textures blend between their mipmap levels (else the nearest level is taken).
  explicit GpuResources(bool trilinear = true);
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  // The GL texture name; the white texture when `texture` is null or has no pixels.
  unsigned int TextureFor(const std::shared_ptr<Texture>& texture, bool repeat);
  unsigned int whiteTexture() const { return white_; }

  // Ends a frame: frees what was not used in the last few hundred frames.
  void EndFrame();

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GpuMesh gpu;
    uint64_t lastUsed = 0;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    unsigned int name = 0;
    bool repeat = false;
    uint64_t lastUsed = 0;
  };
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  bool trilinear_;
  bool storage_;  // the driver allocates a texture's levels at once (glTexStorage2D)
  unsigned int white_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine
