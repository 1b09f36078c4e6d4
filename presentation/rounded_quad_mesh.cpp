/*
 * Builds the flat outline as a fan in member buffers, then copies it into the mesh and extrudes it
 * there. Start creates the mesh, hands it to the filter and triggers the first build; Update
 * repeats the build while its flag is set. BuildFlat measures corners either in half-sides or in
 * plain lengths, and one helper turns both into positions and texture coordinates. The buffers
 * stay flat, so the next build never starts from an extruded shape.
 */
#include "presentation/rounded_quad_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/math/matrix4.h"
#include "platform/math/scalar.h"
#include "platform/render/mesh_extrusion.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A buffer that already has the length keeps its old contents, so BuildFlat has to write each slot
// it uses.
template <class T>
void EnsureLength(std::vector<T>& buffer, size_t length) {
  if (buffer.size() != length) buffer.assign(length, T{});
}

struct CornerRadii {
  float topLeft, topRight, bottomLeft, bottomRight;
};

// Shrinks pairs of radii that would not fit along a side, top, bottom, left, then right, each
// step seeing the results of the ones before.
void FitToSides(CornerRadii& r, float w, float h) {
  const auto fit = [](float& a, float& b, float side) {
    // A side of 3 with radii 4 and 2 gives k = 0.5, so 2 and 1. Radii only shrink, so a later fit
    // can't undo an earlier one.
    if (a + b > side) {
      const float k = side / (a + b);
      a *= k;
      b *= k;
    }
  };
  fit(r.topLeft, r.topRight, w);
  fit(r.bottomLeft, r.bottomRight, w);
  fit(r.topLeft, r.bottomLeft, h);
  fit(r.topRight, r.bottomRight, h);
}

}  // namespace

void RoundedQuadMesh::BuildFlat() {
  // An arc needs both ends: theta divides by n - 1, which would be 0 for a single vertex. The
  // raised count is stored back in the field.
  CornerVertexCount = std::max(CornerVertexCount, 2);
  const int n = CornerVertexCount;
  const int sides = DoubleSided ? 2 : 1;
  const int rim = 4 * n;
  EnsureLength(m_Vertices, static_cast<size_t>(sides * (rim + 1)));
  EnsureLength(m_Normals, static_cast<size_t>(sides * (rim + 1)));
  if (CreateUV) EnsureLength(m_UV, static_cast<size_t>(sides * (rim + 1)));
  EnsureLength(m_Triangles, static_cast<size_t>(sides * 12 * n));

  CornerRadii r{std::max(RoundEdges + RoundTopLeft, 0.0f), std::max(RoundEdges + RoundTopRight, 0.0f),
                std::max(RoundEdges + RoundBottomLeft, 0.0f), std::max(RoundEdges + RoundBottomRight, 0.0f)};
  const float w = rect.width, h = rect.height;
  const Vector2 c = rect.center();
  float sx = 1, sy = 1, a = 1, b = 1, aspX = 1, aspY = 1, kx = 1, ky = 1;
  if (UsePercentage) {
    for (float* radius : {&r.topLeft, &r.topRight, &r.bottomLeft, &r.bottomRight}) *radius = std::min(*radius, 1.0f);
    sx = w / 2;
    sy = h / 2;
    // A zero-sized rectangle collapses to its centre; guard the ratios against dividing by 0.
    if (w > h) {
      // Keeps corners round on an uneven rectangle: for 4 x 2 and radius 0.5, aspX is 0.5, so the
      // corner spans 0.25 of the half-width 2 and 0.5 of the half-height 1, which is 0.5 both
      // ways.
      aspX = h / w;
    } else if (h > 0) {
      aspY = w / h;
    }
  } else {
    FitToSides(r, w, h);
    // Offsets are plain lengths here, so kx and ky bring a half-side back to 1 for the texture
    // coordinates.
    a = w / 2;
    b = h / 2;
    kx = w != 0 ? 2 / w : 0;
    ky = h != 0 ? 2 / h : 0;
  }

  const auto place = [&](int index, float px, float py) {
    m_Vertices[static_cast<size_t>(index)] = Vector3(Scale * (c.x + sx * px), Scale * (c.y + sy * py), 0);
    if (CreateUV) m_UV[static_cast<size_t>(index)] = Vector2(0.5f + 0.5f * px * kx, 0.5f + 0.5f * py * ky);
  };
  m_Vertices[0] = Vector3(Scale * c.x, Scale * c.y, 0);
  if (CreateUV) m_UV[0] = Vector2(0.5f, 0.5f);
  // Fills the rim clockwise, with x right and y up: top-left from the left side to the top, then
  // top-right, bottom-right and bottom-left. The fan relies on this order.
  for (int i = 0; i < n; ++i) {
    const float theta = static_cast<float>(i) * (engine::kPi / 2) / static_cast<float>(n - 1);
    const float cc = 1 - std::cos(theta), ss = 1 - std::sin(theta);
    place(1 + i, aspX * r.topLeft * cc - a, b - aspY * r.topLeft * ss);
    place(n + 1 + i, a - aspX * r.topRight * ss, b - aspY * r.topRight * cc);
    place(2 * n + 1 + i, a - aspX * r.bottomRight * cc, aspY * r.bottomRight * ss - b);
    place(3 * n + 1 + i, aspX * r.bottomLeft * ss - a, aspY * r.bottomLeft * cc - b);
  }
  for (int i = 0; i <= rim; ++i) m_Normals[static_cast<size_t>(i)] = Vector3(0, 0, -1);

  if (DoubleSided) {
    // The back rim runs the other way round.
    m_Vertices[static_cast<size_t>(rim + 1)] = m_Vertices[0];
    if (CreateUV) m_UV[static_cast<size_t>(rim + 1)] = m_UV[0];
    for (int f = 1; f <= rim; ++f) {
      // Front vertex 1 lands in the last slot and the last front vertex just after the back
      // centre: with n = 2, rim is 8, so 1 goes to 17 and 8 to 10.
      const size_t back = static_cast<size_t>(2 * rim + 2 - f);
      m_Vertices[back] = m_Vertices[static_cast<size_t>(f)];
      if (CreateUV) m_UV[back] = m_UV[static_cast<size_t>(f)];
    }
    for (int i = rim + 1; i <= 2 * rim + 1; ++i) {
      m_Normals[static_cast<size_t>(i)] = Vector3(0, 0, 1);
      if (CreateUV && FlipBackFaceUV) m_UV[static_cast<size_t>(i)].x = 1 - m_UV[static_cast<size_t>(i)].x;
    }
  }

  size_t t = 0;
  const auto triangle = [&](int x, int y, int z) {
    m_Triangles[t++] = x;
    m_Triangles[t++] = y;
    m_Triangles[t++] = z;
  };
  for (int k = 1; k < rim; ++k) triangle(0, k, k + 1);
  triangle(0, rim, 1);
  if (DoubleSided) {
    const int centre = rim + 1;
    for (int k = 1; k < rim; ++k) triangle(centre, centre + k, centre + k + 1);
    triangle(centre, 2 * rim + 1, centre + 1);
  }

  // Runs after the back side was copied, so each coordinate is scaled once.
  if (CreateUV)
    for (Vector2& uv : m_UV) uv.y = UV_v * engine::Clamp01(uv.y);
}

std::shared_ptr<engine::Mesh> RoundedQuadMesh::UpdateMesh() {
  if (!m_Mesh) m_Mesh = std::make_shared<engine::Mesh>();
  BuildFlat();
  m_Mesh->Clear();
  m_Mesh->SetVertices(m_Vertices);
  m_Mesh->SetNormals(m_Normals);
  if (CreateUV) m_Mesh->SetUV(m_UV);
  m_Mesh->SetTriangles(m_Triangles);
  const std::vector<engine::Matrix4> sections = {
      engine::Matrix4::Identity(),
      engine::Matrix4::TRS(Vector3(0, 0, Thick), engine::Quaternion::Identity(), Vector3::One())};
  // Source and target are the same mesh; the boundary edges are taken from the flat shape before
  // the call replaces it.
  engine::MeshExtrusion::Extrude(*m_Mesh, *m_Mesh, sections, engine::MeshExtrusion::BoundaryEdges(*m_Mesh));
  return m_Mesh;
}

void RoundedQuadMesh::Start() {
  m_MeshFilter = GetComponent<engine::MeshFilter>();
  if (!m_MeshFilter) m_MeshFilter = gameObject().AddComponent<engine::MeshFilter>();
  if (!GetComponent<engine::MeshRenderer>()) gameObject().AddComponent<engine::MeshRenderer>();
  m_Mesh = std::make_shared<engine::Mesh>();
  // UpdateMesh refills this same object, so the filter needs the assignment just once.
  m_MeshFilter->sharedMesh = m_Mesh;
  UpdateMesh();
}

void RoundedQuadMesh::Update() {
  if (AutoUpdate) UpdateMesh();
}

ENGINE_COMPONENT(RoundedQuadMesh, "RoundedQuadMesh") {
  t.Field("RoundEdges", &RoundedQuadMesh::RoundEdges);
  t.Field("RoundTopLeft", &RoundedQuadMesh::RoundTopLeft);
  t.Field("RoundTopRight", &RoundedQuadMesh::RoundTopRight);
  t.Field("RoundBottomLeft", &RoundedQuadMesh::RoundBottomLeft);
  t.Field("RoundBottomRight", &RoundedQuadMesh::RoundBottomRight);
  t.Field("UsePercentage", &RoundedQuadMesh::UsePercentage);
  t.Field("rect", &RoundedQuadMesh::rect);
  t.Field("Scale", &RoundedQuadMesh::Scale);
  t.Field("CornerVertexCount", &RoundedQuadMesh::CornerVertexCount);
  t.Field("CreateUV", &RoundedQuadMesh::CreateUV);
  t.Field("FlipBackFaceUV", &RoundedQuadMesh::FlipBackFaceUV);
  t.Field("DoubleSided", &RoundedQuadMesh::DoubleSided);
  t.Field("AutoUpdate", &RoundedQuadMesh::AutoUpdate);
  t.Field("Thick", &RoundedQuadMesh::Thick);
  t.Field("UV_v", &RoundedQuadMesh::UV_v);
}
