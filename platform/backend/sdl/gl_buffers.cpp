/*
 * Creates, fills and frees the GL objects behind streamed geometry, the scene's framebuffer and a
 * depth map. For StreamBuffers the order is Create, then Attribute for each vertex input, then
 * Upload whenever the geometry changes. SceneTarget rebuilds itself when its size changes, while
 * DepthTarget is made once at a fixed size. Everything here needs a current GL context, and both
 * targets leave framebuffer 0 bound after building.
 */
#include "platform/backend/sdl/gl_buffers.h"

#include <epoxy/gl.h>

namespace engine {

void StreamBuffers::Create() {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
}

void StreamBuffers::Destroy() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

// The vertex array records the buffer bound at this moment, so vertexBuffer must be bound before
// the pointer is set. Stride and offset are in bytes: size 2 at offset 24 reads two floats from
// byte 24 of each vertex.
void StreamBuffers::Attribute(unsigned int index, int size, size_t stride, size_t offset) {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

// The index buffer's binding belongs to the vertex array, which is why that is bound first; it
// stays bound for the draw. Both stores are replaced whole, so nothing of the last upload remains.
void StreamBuffers::Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices) {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

// Only the size is compared: the other arguments take effect when the target is built anew. A
// failed build resets the size and names, so the next call tries again.
bool SceneTarget::Resize(int w, int h, int wantedSamples, bool asTexture, bool withDepth) {
  if (w == width && h == height && framebuffer) return true;
  // Must come before colorIsTexture is overwritten, since that flag tells how the old colour
  // object is deleted.
  Destroy();
  // A plain texture has one sample per pixel, and the depth buffer must match it or the
  // framebuffer is incomplete; hence 0 samples here whatever was wanted.
  width = w, height = h, samples = asTexture ? 0 : wantedSamples, colorIsTexture = asTexture;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (asTexture) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Filtered: the smoothing pass samples between pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  } else {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) Destroy();
  return complete;
}

void SceneTarget::Destroy() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color && colorIsTexture) glDeleteTextures(1, &color);
  if (color && !colorIsTexture) glDeleteRenderbuffers(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  // Zeroed names make a second call delete nothing and make Resize build again.
  framebuffer = color = depth = 0;
  width = height = 0;
}

bool DepthTarget::Create(int size) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Outside the map is as far as it goes: nothing there casts a shadow.
  const float far[4] = {1, 1, 1, 1};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  // Sampling returns the result of a comparison, not the depth: with 0.4 stored, a reference of
  // 0.3 gives 1 and 0.5 gives 0. The border depth of 1 passes every reference up to 1.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so drawing and reading colour are turned off; some GL versions
  // call the framebuffer incomplete otherwise.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void DepthTarget::Destroy() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

}  // namespace engine
