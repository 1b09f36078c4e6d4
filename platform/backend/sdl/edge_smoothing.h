#pragma once
// The anti-aliasing of software renderers: one full-screen pass that smooths the edges of the
// finished scene (render_shaders.h) on its way into the window, in place of multisampling,
// which such a renderer pays for in every sample. Needs a current GL context.
#include <string>

#include "platform/backend/sdl/gl_program.h"

namespace engine {

// How far from a pixel the pass reads (its edge search and the pixel across): a change of the
// scene changes the smoothed picture this many pixels around it.
inline constexpr int kEdgeSmoothingReach = 9;

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  bool Create(std::string& error);
  // Draws the `sceneTexture` (filtered, `width` x `height`) smoothed into the bound framebuffer.
  void Draw(unsigned int sceneTexture, int width, int height);

 private:
  GlProgram program_;
  unsigned int vertexArray_ = 0;  // bound, as core profiles want, though the pass reads none
};

}  // namespace engine
