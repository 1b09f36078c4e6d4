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

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Mipmapped for surfaces, so distant textures do not shimmer; blended between levels or not.
void UploadPixels(const Texture& texture, bool trilinear) {
  const std::vector<uint8_t>& pixels = texture.pixels();
  const int w = texture.width(), h = texture.height();
  // Engine rows run from the top; texture coordinates have v up from the bottom. The rows are
  // turned a band at a time: a turned copy of the whole interface atlas was the largest block of
  // heap the game held.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> band(std::min(kBandRows, h) * row);
  for (int top = 0; top < h; top += kBandRows) {
    const int rows = std::min(kBandRows, h - top);
    for (int i = 0; i < rows; ++i)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((top + i) * row), row,
                  band.begin() + static_cast<std::ptrdiff_t>((rows - 1 - i) * row));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - top - rows, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
  const std::vector<MipLevel> levels = MipLevelsBelow(w, h, pixels, true);
  for (size_t i = 0; i < levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, levels[i].rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void SetWrap(bool repeat) {
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuResources::GpuResources(bool trilinear) : trilinear_(trilinear) {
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
  if (entry.owner.lock() != texture || entry.version != texture->version()) {
    const size_t expected = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
    if (texture->pixels().size() != expected) {  // undecodable: logged by the texture
      textures_.erase(texture.get());
      return white_;
    }
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    UploadPixels(*texture, trilinear_);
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
