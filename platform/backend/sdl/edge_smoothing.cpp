/*
 * Runs the smoothing shader over a scene texture with a single triangle. Create must succeed
 * before Draw.
 */
#include "platform/backend/sdl/edge_smoothing.h"

#include <epoxy/gl.h>

#include "platform/backend/sdl/render_shaders.h"
#include "platform/math/vector.h"

namespace engine {

EdgeSmoothing::~EdgeSmoothing() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool EdgeSmoothing::Create(std::string& error) {
  if (!program_.Build(shaders::kFullScreenVertex, shaders::kEdgeSmoothingFragment, "edge smoothing", error))
    return false;
  glGenVertexArrays(1, &vertexArray_);
  return true;
}

void EdgeSmoothing::Draw(unsigned int sceneTexture, int width, int height) {
  // Depth testing, blending and culling stay off afterwards, so later passes must enable what they
  // need. Only depth writing is restored, as a depth clear obeys that mask too.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program_.Use();
  program_.Set("uScene", 0);
  program_.Set("uTexel", Vector2{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
