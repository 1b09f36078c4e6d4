/*
 * Gathers one frame's draw lists from the render world. CollectFrame empties the FrameDraws, takes
 * the ambient colour, the first directional light and the camera, then walks the renderers. Meshes
 * become draws that share their mesh, while lines, sprites and particles append to one geometry
 * buffer through AddBuilt, which records the range of indices they added. The camera's position
 * and axes must be set before that walk, because depths and built geometry are worked out from
 * them.
 */
#include "platform/backend/sdl/render_queue.h"

#include <algorithm>

#include "platform/backend/sdl/line_ribbon.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

// The matrices, camera position and axes keep their old values, so without a camera they are those
// of an earlier frame; `hasCamera` tells whether they count.
void FrameDraws::Clear() {
  opaque.clear();
  transparent.clear();
  geometry.Clear();
  light = {};
  hasCamera = false;
}

namespace {

bool IsTransparent(const Material& m) { return m.blend != MaterialBlend::Opaque; }

// Measured along the view direction, not as a straight line to the eye; a point behind the camera
// gives a negative depth.
float DepthAlongView(const FrameDraws& f, const Vector3& p) { return Vector3::Dot(p - f.cameraPosition, f.axes.forward); }

// Appends what `build` adds to the frame's geometry as one draw.
struct BuiltLook {
  std::shared_ptr<Texture> texture;
  bool alwaysTransparent = false;
  bool onSurface = false;
  bool roundDot = false;
};

template <class Build>
void AddBuilt(const Renderer& r, const Material* own, const Material& fallback, BuiltLook look, FrameDraws& out,
              Build&& build) {
  const uint32_t first = static_cast<uint32_t>(out.geometry.indices.size());
  build();
  const uint32_t count = static_cast<uint32_t>(out.geometry.indices.size()) - first;
  // A renderer that added no indices leaves no draw behind.
  if (count == 0) return;
  SceneDraw d;
  d.source = &r;
  d.firstIndex = first;
  d.indexCount = count;
  // A bare pointer: the renderer's material, or `fallback`, has to outlive the frame's draws.
  d.material = own ? own : &fallback;
  // Pictures, lines and effects show their colours as painted unless their material asks for light.
  d.lit = own && !own->unlit;
  d.receiveShadows = r.receiveShadows;
  d.texture = std::move(look.texture);
  // Asks `d.texture`, because `look.texture` has just been moved from. Particles request the dot
  // every time and lose it when their material has a texture.
  d.roundDot = look.roundDot && !d.texture;
  d.cullBackFaces = false;
  d.onSurface = look.onSurface;
  // One depth for the whole draw, taken at the renderer's own position, so a long line sorts by
  // its transform and not by its points.
  d.viewDepth = DepthAlongView(out, r.transform().position());
  d.sortingOrder = r.sortingOrder;
  (look.alwaysTransparent || IsTransparent(*d.material) ? out.transparent : out.opaque).push_back(std::move(d));
}

Vector4 UvTransformOf(const Material& m) { return {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y}; }
std::shared_ptr<Texture> TextureOf(const Material* m) { return m ? m->mainTexture : nullptr; }

}  // namespace

void CollectFrame(const RenderWorld& world, const Camera* camera, const Material& fallback, FrameDraws& out) {
  out.Clear();
  out.ambient = world.ambientColor();
  for (const Light* light : world.lights()) {
    // The first directional light in the world's order wins; further ones and lights of other
    // types add nothing.
    if (light->type != LightType::Directional || out.light.present) continue;
    out.light.present = true;
    out.light.direction = light->transform().forward().Normalized();
    out.light.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity, 1};
    out.light.shadows = light->shadows != LightShadows::None;
  }
  // Returning here leaves both lists and the geometry empty, as Clear made them.
  if (!camera) {
    out.background = Color::Black();
    return;
  }
  out.hasCamera = true;
  out.background = camera->backgroundColor;
  out.view = camera->viewMatrix();
  out.projection = camera->projectionMatrix();
  const Transform& eye = camera->transform();
  out.cameraPosition = eye.position();
  out.axes = {eye.right(), eye.up(), eye.forward()};

  for (Renderer* r : world.renderers()) {
    const Material* own = r->sharedMaterial.get();
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      const MeshFilter* filter = mr->GetComponent<MeshFilter>();
      if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles().empty()) continue;
      SceneDraw d;
      d.source = mr;
      d.mesh = filter->sharedMesh;
      d.indexCount = static_cast<uint32_t>(d.mesh->triangles().size());
      d.model = mr->transform().localToWorldMatrix();
      d.material = own ? own : &fallback;
      d.texture = d.material->mainTexture;
      d.uvTransform = UvTransformOf(*d.material);
      d.lit = !d.material->unlit;
      d.receiveShadows = mr->receiveShadows;
      d.castShadows = mr->castShadows;
      // The centre of the mesh's bounds stands for the whole mesh, since its transform's origin
      // may lie far from what is seen.
      d.viewDepth = DepthAlongView(out, d.model.MultiplyPoint3x4(d.mesh->bounds().center));
      d.sortingOrder = mr->sortingOrder;
      (IsTransparent(*d.material) ? out.transparent : out.opaque).push_back(std::move(d));
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      AddBuilt(*r, own, fallback, {TextureOf(own), !line->IsOpaque(), true, false}, out,
               [&] { AppendLineRibbon(*line, out.cameraPosition, out.geometry); });
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
      // The picture comes from the sprite, not from the material, and the draw is sorted with the
      // transparent ones even if its material is opaque.
      AddBuilt(*r, own, fallback, {sprite->sprite ? sprite->sprite->texture : nullptr, true, true, false}, out,
               [&] { AppendSprite(*sprite, out.geometry); });
    } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(r)) {
      // Only horizontal particles count as lying on a surface and get the pull forward in depth.
      const bool flat = particles->renderMode == ParticleRenderMode::HorizontalBillboard;
      AddBuilt(*r, own, fallback, {TextureOf(own), true, flat, true}, out,
               [&] { AppendParticles(*particles, out.axes, out.geometry); });
    }
  }
  // Lower sorting orders first; within one, the farthest first.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const SceneDraw& a, const SceneDraw& b) {
    // Order 0 at depths 5 and 9 with order 1 at depth 20 is drawn as 9, 5, 20. Full ties keep the
    // order of the renderers, so they do not swap between frames.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.viewDepth > b.viewDepth;
  });
}

}  // namespace engine
