/*
 * Builds the shader program of a surface kind when it is first asked for and keeps the program, or
 * the error text, in the slot numbered by the kind's switches.
 */
#include "platform/backend/sdl/scene_programs.h"

#include "platform/backend/sdl/render_shaders.h"

namespace engine {

int ScenePrograms::Index(const SurfaceKind& k) {
  // One bit per switch gives 0..15, matching the 16 slots; lit and receiving shadows is 1 + 8 = 9.
  return (k.lit ? 1 : 0) | (k.textured ? 2 : 0) | (k.roundDot ? 4 : 0) | (k.receiveShadows ? 8 : 0);
}

std::string ScenePrograms::Defines(const SurfaceKind& k) {
  // GLSL takes #version only ahead of all other code, so it leads.
  std::string d = "#version 330 core\n";
  if (k.lit) d += "#define LIT\n";
  if (k.textured) d += "#define TEXTURED\n";
  if (k.roundDot) d += "#define ROUND_DOT\n";
  if (k.receiveShadows) d += "#define RECEIVE_SHADOWS\n";
  return d;
}

GlProgram* ScenePrograms::For(const SurfaceKind& kind, std::string& error) {
  const int i = Index(kind);
  if (programs_[i]) return programs_[i].get();
  if (!errors_[i].empty()) {
    error = errors_[i];
    return nullptr;
  }
  const std::string defines = Defines(kind);
  auto program = std::make_unique<GlProgram>();
  if (!program->Build((defines + shaders::kSceneVertex).c_str(), (defines + shaders::kSceneFragment).c_str(),
                      "scene", errors_[i])) {
    error = errors_[i];
    return nullptr;
  }
  programs_[i] = std::move(program);
  return programs_[i].get();
}

}  // namespace engine
