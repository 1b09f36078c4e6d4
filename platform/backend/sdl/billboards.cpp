/*
 * Turns sprites and particles into world-space triangles appended to the caller's GeometryBuffer.
 * AppendSprite has CutSprite divide the sprite into three columns and three rows and adds a quad
 * for each cell that has an area. AppendParticles finds a centre and size for each particle, then
 * the render mode decides the two half-axes given to AddBillboard, or hands over to
 * AddParticleMesh. What the buffer already holds is kept, so several renderers can share one.
 */
#include "platform/backend/sdl/billboards.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/sprite_slices.h"
#include "platform/math/scalar.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
namespace {

// Averages the lengths of the three axis columns, because a particle has a single size: axis
// scales of 1, 2 and 3 give 2.
float MeanScale(const Matrix4& m) {
  return (m.GetColumn3(0).Magnitude() + m.GetColumn3(1).Magnitude() + m.GetColumn3(2).Magnitude()) / 3.0f;
}

// right and up reach from the centre to the edges, so they are half the width and height of the
// quad.
void AddBillboard(const Vector3& centre, const Vector3& right, const Vector3& up, const Vector3& normal,
                  const Color& color, GeometryBuffer& out) {
  out.AddQuad({centre - right - up, normal, {0, 0}, color}, {centre + right - up, normal, {1, 0}, color},
              {centre + right + up, normal, {1, 1}, color}, {centre - right + up, normal, {0, 1}, color});
}

// Normals and texture coordinates are used only when there is one for each vertex; otherwise the
// normal points up and the coordinates are zero, which avoids reading past the shorter array.
void AddParticleMesh(const Mesh& mesh, const Vector3& centre, float size, float rotationDeg, const Color& color,
                     GeometryBuffer& out) {
  const Matrix4 placement = Matrix4::TRS(centre, Quaternion::Euler(0, rotationDeg, 0), {size, size, size});
  const auto& vertices = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const bool hasNormals = normals.size() == vertices.size();
  const bool hasUv = uv.size() == vertices.size();
  // Taken before any vertex is added, because the mesh's own indices start at 0: with 100 vertices
  // already in the buffer, index 2 becomes 102.
  const uint32_t first = out.nextIndex();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 normal = hasNormals ? placement.MultiplyVector(normals[i]).Normalized() : Vector3::Up();
    out.vertices.push_back({placement.MultiplyPoint3x4(vertices[i]), normal, hasUv ? uv[i] : Vector2{}, color});
  }
  for (int index : mesh.triangles()) out.indices.push_back(first + static_cast<uint32_t>(index));
}

}  // namespace

void AppendSprite(const SpriteRenderer& renderer, GeometryBuffer& out) {
  const Sprite* sprite = renderer.sprite.get();
  if (!sprite) return;
  const Vector2 size = renderer.drawnSize();
  if (size.x <= 0 || size.y <= 0) return;
  const bool sliced = renderer.drawMode == SpriteDrawMode::Sliced && sprite->pixelsPerUnit > 0;
  // Sliced mode passes the world size of one pixel, 0.01 at 100 pixels per unit. The test on
  // pixelsPerUnit above keeps this division from meeting zero.
  const SpriteCut cut = CutSprite(*sprite, {size, sliced ? 1.0f / sprite->pixelsPerUnit : 1.0f, sliced,
                                            renderer.flipX, renderer.flipY});
  const SliceStops& xs = cut.x;
  const SliceStops& ys = cut.y;
  const Matrix4& toWorld = renderer.transform().localToWorldMatrix();
  const Vector3 normal = toWorld.MultiplyVector(Vector3::Back()).Normalized();
  const Color color = renderer.color;
  // The pivot is a fraction of the drawn size and lands on the local origin: pivot.x 0.5 with
  // width 2 puts the left edge at -1.
  const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
  const auto vertex = [&](int ix, int iy) {
    const Vector3 local{left + xs.position[ix], bottom + ys.position[iy], 0};
    return DrawVertex{toWorld.MultiplyPoint3x4(local), normal, {xs.uv[ix], ys.uv[iy]}, color};
  };
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      // Four stops on each axis bound three cells; a cell whose stops coincide or run backwards
      // has no area to draw.
      if (xs.position[ix + 1] <= xs.position[ix] || ys.position[iy + 1] <= ys.position[iy]) continue;
      // Clockwise as seen from -z, the sprite's front.
      out.AddQuad(vertex(ix, iy), vertex(ix, iy + 1), vertex(ix + 1, iy + 1), vertex(ix + 1, iy));
    }
}

void AppendParticles(const ParticleSystemRenderer& renderer, const ViewAxes& view, GeometryBuffer& out) {
  const ParticleSystem* system = renderer.system();
  if (!system) return;
  const bool local = system->simulationSpace == ParticleSimulationSpace::Local;
  const Matrix4& toWorld = system->transform().localToWorldMatrix();
  // Local particles follow the system's transform, so their size takes its scale as well;
  // world-space particles are used as stored.
  const float sizeScale = local ? MeanScale(toWorld) : 1.0f;
  const Vector3 facing = -view.forward;
  for (const Particle& p : system->particles()) {
    const Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    const float size = p.size * sizeScale;
    if (size <= 0) continue;
    const float half = size * 0.5f;
    const float angle = p.rotation * kDeg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    switch (renderer.renderMode) {
      case ParticleRenderMode::Mesh:
        if (renderer.mesh) {
          AddParticleMesh(*renderer.mesh, centre, size, p.rotation, p.color, out);
          break;
        }
        // Mesh mode without a mesh draws a billboard instead.
        [[fallthrough]];
      case ParticleRenderMode::Billboard:
        // Turns the view axes by the particle's rotation: at 90 degrees the right axis becomes
        // view.up and the up axis becomes -view.right, a counterclockwise turn on screen.
        AddBillboard(centre, (view.right * c + view.up * s) * half, (view.up * c - view.right * s) * half, facing,
                     p.color, out);
        break;
      case ParticleRenderMode::HorizontalBillboard:
        // Lies flat in the world's xz plane whatever the view. At 0 degrees its axes are +x and
        // +z; at 90 degrees they are -z and +x.
        AddBillboard(centre, Vector3{c, 0, -s} * half, Vector3{s, 0, c} * half, Vector3::Up(), p.color, out);
        break;
      case ParticleRenderMode::StretchedBillboard: {
        const Vector3 velocity = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        // Along the velocity as seen on screen; a particle moving towards the camera stays square.
        Vector3 along = velocity - view.forward * Vector3::Dot(velocity, view.forward);
        // Too short to give a usable direction once normalized, so the view axes are used. Neither
        // stretched case applies the particle's rotation.
        if (along.Magnitude() < 1e-4f) {
          AddBillboard(centre, view.right * half, view.up * half, facing, p.color, out);
          break;
        }
        along = along.Normalized();
        const Vector3 across = Vector3::Cross(along, view.forward).Normalized();
        // The velocity sets only the direction, not the length: size 1 with lengthScale 3 gives a
        // quad 1 wide and 3 long at any speed.
        AddBillboard(centre, across * half, along * (half * renderer.lengthScale), facing, p.color, out);
        break;
      }
    }
  }
}

}  // namespace engine
