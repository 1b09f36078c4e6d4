#include "platform/backend/sdl/gpu_resources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/backend/sdl/mipmaps.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

constexpr uint64_t kUnusedFrames = 300;
constexpr int kBandRows = 64;

// The levels a texture gets: from the picture down to 1 x 1, or as many as it asks for.
int LevelsOf(const Texture& texture) {
  int levels = 1;
  for (int w = texture.width(), h = texture.height(); w > 1 || h > 1; ++levels) w = std::max(w / 2, 1), h = std::max(h / 2, 1);
  return texture.mipLevels() > 0 ? std::min(texture.mipLevels(), levels) : levels;
}

// Every level allocated at once, as immutable storage where the driver has it: given the levels
// one at a time, a driver may move the texture into a new allocation as each arrives, which on a
// software renderer copied a large texture several times over.
void AllocateLevels(int width, int height, int levels, bool storage) {
  if (storage) return glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
  for (int level = 0; level < levels; ++level, width = std::max(width / 2, 1), height = std::max(height / 2, 1))
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Level 0 a band of rows at a time, turned (engine rows run from the top; texture coordinates
// have v up from the bottom), and, when the picture's height is even, the level below it from each
// pair of rows as they pass: the rows come straight from the texture's file, so neither a decoded
// copy of the whole picture nor a turned one is held. The level is that of MipLevelsBelow, turned,
// which pairs rows from the bottom: the same pairs only when the height is even.
class LevelZeroUpload {
 public:
  LevelZeroUpload(int width, int height, int levels, bool storage)
      : w_(width), h_(height), row_(static_cast<size_t>(width) * 4), band_(std::min(kBandRows, height) * row_) {
    if (height % 2 == 0 && levels > 1) {
      below_ = {std::max(width / 2, 1), height / 2, {}};
      below_.rgba.resize(static_cast<size_t>(below_.width) * below_.height * 4);
      above_.resize(row_);
    }
    AllocateLevels(w_, h_, levels, storage);
  }

  void Row(int y, const uint8_t* rgba) {
    const int top = y / kBandRows * kBandRows, rows = std::min(kBandRows, h_ - top);
    std::copy_n(rgba, row_, band_.begin() + static_cast<std::ptrdiff_t>((rows - 1 - (y - top)) * row_));
    if (y - top == rows - 1)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h_ - top - rows, w_, rows, GL_RGBA, GL_UNSIGNED_BYTE, band_.data());
    if (!madeBelow()) return;
    if (y % 2 == 0) return (void)std::copy_n(rgba, row_, above_.begin());
    uint8_t* out = below_.rgba.data() + static_cast<size_t>(below_.height - 1 - y / 2) * below_.width * 4;
    for (int x = 0; x < below_.width; ++x) {
      const size_t x0 = static_cast<size_t>(std::min(2 * x, w_ - 1)) * 4, x1 = static_cast<size_t>(std::min(2 * x + 1, w_ - 1)) * 4;
      for (size_t c = 0; c < 4; ++c)
        out[static_cast<size_t>(x) * 4 + c] =
            static_cast<uint8_t>((above_[x0 + c] + above_[x1 + c] + rgba[x0 + c] + rgba[x1 + c] + 2) / 4);
    }
  }

  bool madeBelow() const { return !below_.rgba.empty(); }
  const MipLevel& below() const { return below_; }

 private:
  int w_, h_;
  size_t row_;
  std::vector<uint8_t> band_, above_;
  MipLevel below_;
};

void UploadLevels(const std::vector<MipLevel>& levels, int first) {
  for (size_t i = 0; i < levels.size(); ++i)
    glTexSubImage2D(GL_TEXTURE_2D, first + static_cast<GLint>(i), 0, 0, levels[i].width, levels[i].height, GL_RGBA,
                    GL_UNSIGNED_BYTE, levels[i].rgba.data());
}

// Mipmapped for surfaces, so distant textures do not shimmer; blended between levels or not.
// false when the texture has no pixels after all.
bool UploadPixels(const Texture& texture, bool trilinear, bool storage) {
  const int w = texture.width(), h = texture.height(), levels = LevelsOf(texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  {
    LevelZeroUpload upload(w, h, levels, storage);
    if (!texture.ReadRows([&](int y, const uint8_t* rgba) { upload.Row(y, rgba); })) return false;
    if (upload.madeBelow()) {
      UploadLevels({upload.below()}, 1);
      if (levels > 2)
        UploadLevels(MipLevelsBelow(upload.below().width, upload.below().height, upload.below().rgba, false, levels - 2), 2);
    } else if (levels > 1) {
      UploadLevels(MipLevelsBelow(w, h, texture.pixels(), true, levels - 1), 1);
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return true;
}

// The texels of `box` and of the levels below them again, after a change to those alone. The box
// grows to whole blocks of the last level's texels, so that each texel below is made from all of
// those above it, as an upload of the whole picture makes it. false when the sides are not whole
// blocks (the picture is then uploaded whole) or there are no pixels.
bool UploadBox(const Texture& texture, TexelRect box) {
  const int levels = LevelsOf(texture), block = 1 << (levels - 1), h = texture.height();
  if (texture.width() % block || h % block) return false;
  const auto down = [block](int v) { return v / block * block; };
  box = {down(box.x0), down(box.y0), down(box.x1 + block - 1), down(box.y1 + block - 1)};
  MipLevel level{box.x1 - box.x0, box.y1 - box.y0, {}};
  const size_t row = static_cast<size_t>(level.width) * 4;
  level.rgba.resize(row * level.height);
  // Rows from the bottom, as GL takes them.
  if (!texture.ReadBox(box, [&](int y, const uint8_t* rgba) {
        std::copy_n(rgba, row, level.rgba.begin() + static_cast<std::ptrdiff_t>((box.y1 - 1 - y) * row));
      }))
    return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int x = box.x0, y = h - box.y1;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
  if (levels == 1) return true;
  const std::vector<MipLevel> below = MipLevelsBelow(level.width, level.height, level.rgba, false, levels - 1);
  for (int i = 1; i <= static_cast<int>(below.size()); ++i) {
    const MipLevel& l = below[static_cast<size_t>(i - 1)];
    glTexSubImage2D(GL_TEXTURE_2D, i, x >> i, y >> i, l.width, l.height, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
  }
  return true;
}

void SetWrap(bool repeat) {
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuResources::GpuResources(bool trilinear)
    : trilinear_(trilinear), storage_(epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage")) {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
  for (auto& [key, entry] : meshes_) Free(entry.gpu);
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

void GpuResources::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

void GpuResources::Upload(const Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const bool hasNormals = normals.size() == positions.size();
  const bool hasUv = uv.size() == positions.size();
  std::vector<MeshVertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector3 n = hasNormals ? normals[i] : Vector3::Up();
    const Vector2 t = hasUv ? uv[i] : Vector2{};
    vertices[i] = {{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {t.x, t.y}};
  }
  std::vector<uint32_t> indices(mesh.triangles().begin(), mesh.triangles().end());

  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glDisableVertexAttribArray(3);  // meshes have no vertex colour: the constant white set per draw
  glBindVertexArray(0);
  gpu.indexCount = static_cast<int>(indices.size());
}

const GpuMesh& GpuResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  MeshEntry& entry = meshes_[mesh.get()];
  if (entry.owner.lock() != mesh || entry.version != mesh->version()) {
    Upload(*mesh, entry.gpu);
    entry.owner = mesh;
    entry.version = mesh->version();
  }
  entry.lastUsed = frame_;
  return entry.gpu;
}

unsigned int GpuResources::TextureFor(const std::shared_ptr<Texture>& texture, bool repeat) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
  TextureEntry& entry = textures_[texture.get()];
  const bool held = entry.name && entry.owner.lock() == texture;
  if (!held || entry.version != texture->version()) {
    // Boxes changed since (a glyph baked into a font's texture) go up alone.
    const std::optional<TexelRect> changed = held ? texture->ChangedSince(entry.version) : std::nullopt;
    if (changed) glBindTexture(GL_TEXTURE_2D, entry.name);
    if (!changed || !(changed->empty() || UploadBox(*texture, *changed))) {
      // A new name each time: storage, once allocated, keeps its size.
      if (entry.name) glDeleteTextures(1, &entry.name);
      glGenTextures(1, &entry.name);
      glBindTexture(GL_TEXTURE_2D, entry.name);
      if (!UploadPixels(*texture, trilinear_, storage_)) {  // undecodable: logged by the texture
        glDeleteTextures(1, &entry.name);
        textures_.erase(texture.get());
        return white_;
      }
    }
    texture->ReleasePixels();
    SetWrap(repeat);
    entry.owner = texture;
    entry.version = texture->version();
    entry.repeat = repeat;
  } else if (entry.repeat != repeat) {  // a parameter of the texture: nothing to upload again
    glBindTexture(GL_TEXTURE_2D, entry.name);
    SetWrap(repeat);
    entry.repeat = repeat;
  }
  entry.lastUsed = frame_;
  return entry.name;
}

void GpuResources::EndFrame() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames || it->second.owner.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames || it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
