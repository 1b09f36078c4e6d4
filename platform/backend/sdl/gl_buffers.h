#pragma once
// The GL objects the renderer draws through: vertex arrays over buffers refilled every frame,
// and the framebuffers the scene and the shadow map are drawn into. Need a current GL context.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A vertex array over a vertex and an index buffer.
struct StreamBuffers {
  unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;

  void Create();
  void Destroy();
  // Float attribute `index` of `size` components at `offset` in vertices `stride` bytes apart,
  // read from the vertex buffer.
  void Attribute(unsigned int index, int size, size_t stride, size_t offset);
  template <class V>
  void Fill(const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    Upload(vertices.data(), vertices.size() * sizeof(V), indices);
  }

 private:
  void Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices);
};

// Colour and depth the scene is drawn into before it reaches the window: multisampled (resolved
// by a blit) or a plain texture that a full-screen pass reads.
struct SceneTarget {
  unsigned int framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool colorIsTexture = false;

  // Sized for the window (again only when the size changed), with a depth buffer unless not
  // `withDepth`; false when the driver refuses.
  bool Resize(int w, int h, int wantedSamples, bool asTexture, bool withDepth = true);
  void Destroy();
};

// A square depth texture to draw shadow casters into, read with depth comparison.
struct DepthTarget {
  unsigned int framebuffer = 0, texture = 0;

  bool Create(int size);
  void Destroy();
};

}  // namespace engine
