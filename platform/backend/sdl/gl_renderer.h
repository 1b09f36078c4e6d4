#pragma once
// GlRenderer: draws the current engine's world as its main camera sees it — meshes with their
// materials, route lines as flat ribbons, sprites and particles, one directional light with a
// shadow map and the ambient light, anti-aliased as suits the driver (gl_driver_profile.h) — and
// then the user interface's draw list on top. Needs the window's GL context to be current for
// its whole life.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/texel_rect.h"

namespace engine {

struct RendererSettings {
  std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Multisampling on a GPU, lowered to what the driver allows; a software renderer smooths the
  // edges instead. 0 or 1: no anti-aliasing.
  int multisamples = 4;
  int shadowMapSize = 1024;
  // With edge smoothing, a window that keeps its picture across swaps (kept_window.h) gets only
  // the pixels that changed; off, or where the window makes no such promise, the whole picture is
  // copied into it every frame.
  bool useKeptWindow = true;
  // Where the driver profits (a software renderer, gl_driver_profile.h), the opaque surfaces'
  // depth is drawn before their colours; off, each is shaded in turn over the last.
  bool depthFirst = true;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int shadowCasters = 0;   // draws into the shadow map this frame (0 when the last map still holds)
  int shadowTriangles = 0;
  int redrawnPixels = 0;   // of the picture, drawn again this frame (a kept one may need none)
  int windowPixels = 0;    // of the window, drawn again this frame (one that keeps its picture may need none)
};

class GlRenderer {
 public:
  // nullptr with `error` set when the interface's shaders cannot be built. A missing font is
  // logged, and text is then not drawn.
  static std::unique_ptr<GlRenderer> Create(const RendererSettings& settings, std::string& error);
  ~GlRenderer();

  // Builds what drawing a scene takes (its commonest program, the anti-aliasing's, the shadow
  // map) ahead of the first frame with a scene, which otherwise builds it itself. A frame with an
  // empty scene needs none of it. False with `error` when a part does not build; scenes are then
  // not drawn, only the interface.
  bool PrepareScene(std::string& error);

  // Draws one frame into the window's framebuffer, `width` × `height` pixels.
  void DrawFrame(int width, int height);
  // Waits until the GPU has finished every command given so far (for timing).
  void Finish() const;
  // The frame just drawn (before the buffers are swapped): RGBA, rows from the top.
  std::vector<uint8_t> ReadPixels() const;
  const RenderStats& stats() const;
  // What smooths the edges, for the log: "4x multisampling", "edge smoothing"...
  std::string antialiasing() const;
  // Whether frames draw into the window only what changed, the window keeping the rest.
  bool keepsWindowPicture() const;
  // The window's pixels drawn this frame when only they are to be copied into the window instead
  // of swapping its buffers (WindowKeeping::CopiedChanges, kept_window.h); nullptr when it swaps.
  const TexelRects* windowChanges() const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
