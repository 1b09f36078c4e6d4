#pragma once
// The scene's programs, one per kind of surface (lit or not, textured, soft round dots, receiving
// shadows), each compiled from the same source with its switches (render_shaders.h) when first
// asked for. Needs a current GL context.
#include <array>
#include <memory>
#include <string>

#include "platform/backend/sdl/gl_program.h"

namespace engine {

struct SurfaceKind {
  bool lit = true;
  bool textured = false;
  bool roundDot = false;
  bool receiveShadows = false;

  // The kind that decides only whether a pixel of this one is drawn at all (its colour's alpha,
  // below which it is discarded), and so its depth, for a pass that draws depth alone.
  SurfaceKind DepthOnly() const { return {false, textured, roundDot, false}; }
};

class ScenePrograms {
 public:
  // The program for the kind, built now if it is new; nullptr with `error` set when it does not
  // build (the error is kept, and the kind is not tried again).
  GlProgram* For(const SurfaceKind& kind, std::string& error);
  // The switches a kind's program is compiled with, after the version line.
  static std::string Defines(const SurfaceKind& kind);

 private:
  static int Index(const SurfaceKind& kind);

  std::array<std::unique_ptr<GlProgram>, 16> programs_;
  std::array<std::string, 16> errors_;
};

}  // namespace engine
