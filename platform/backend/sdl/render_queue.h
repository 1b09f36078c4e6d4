#pragma once
// What one frame draws, gathered from the render world on the CPU: the meshes with their
// matrices, the geometry built this frame for lines, sprites and particles, split into the opaque
// things (any order) and the transparent ones (by sorting order, then back to front), plus the
// light. The GL renderer only replays it.
#include <memory>
#include <vector>

#include "platform/backend/sdl/billboards.h"
#include "platform/backend/sdl/draw_vertex.h"
#include "platform/math/color.h"
#include "platform/math/matrix4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class Camera;
class RenderWorld;

struct SceneDraw {
  const void* source = nullptr;  // the renderer, to follow it from frame to frame
  std::shared_ptr<Mesh> mesh;  // a mesh, or else a range of the frame's geometry
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Matrix4 model;  // identity for the frame's geometry, which is in world space
  const Material* material = nullptr;
  std::shared_ptr<Texture> texture;  // nullptr: none (white), unless `roundDot`
  Vector4 uvTransform{1, 1, 0, 0};    // scale (x, y) and offset (z, w) of the texture coordinates
  bool roundDot = false;              // particles without a texture show as soft round dots
  bool lit = true;
  bool receiveShadows = true;
  bool castShadows = false;
  bool cullBackFaces = true;  // meshes have a front; built geometry is seen from both sides
  bool onSurface = false;     // flat things lying on other surfaces: pulled forward in depth
  float viewDepth = 0;        // distance along the view, for sorting transparent things
  int sortingOrder = 0;
};

struct DirectionalLightInfo {
  bool present = false;
  Vector3 direction{0, -1, 0};  // where the light goes
  Color color = Color::White();  // times its intensity
  bool shadows = false;
};

struct FrameDraws {
  Matrix4 view, projection;
  Vector3 cameraPosition;
  ViewAxes axes;
  Color background;
  Color ambient;
  DirectionalLightInfo light;
  std::vector<SceneDraw> opaque;
  std::vector<SceneDraw> transparent;  // in drawing order
  GeometryBuffer geometry;
  bool hasCamera = false;

  void Clear();
};

// Fills `out` for the camera (nullptr: nothing but the background). Materials are those of the
// renderers, or `fallback` (white, opaque) for renderers that have none.
void CollectFrame(const RenderWorld& world, const Camera* camera, const Material& fallback, FrameDraws& out);

}  // namespace engine
