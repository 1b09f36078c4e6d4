/*
 * Builds the built-in shapes in code. Each shape function adds vertices with their normals and
 * texture coordinates to a Builder, joins them by index into triangles and quads, and lets Finish
 * move the arrays into a Mesh. The shape functions need not care about winding, because the
 * Builder turns each triangle to agree with its normals. Vertices are repeated wherever a normal
 * or texture coordinate has to differ at the same position.
 */
#include "platform/render/primitive_meshes.h"

#include <cmath>
#include <vector>

#include "platform/math/scalar.h"

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // from pole to pole (spheres and capsule ends)

struct Builder {
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  // Adds the triangle facing the way its vertices' normals point; drops it when degenerate.
  void Triangle(int a, int b, int c) {
    // The cross product shows which way the triangle faces as given; if that is against the summed
    // normals, swapping two corners flips it. The normals therefore have to be right when the
    // vertices are added.
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // At a pole a whole ring falls on one point, so each quad there has one triangle without area;
    // only the other is kept.
    if (face.SqrMagnitude() < 1e-12f) return;
    const Vector3 outward = normals[a] + normals[b] + normals[c];
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }
  void Quad(int a, int b, int c, int d) {  // corners in order around the quad
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves the arrays out, so a Builder makes one mesh and is then used up.
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// Angle 0 lies on +x and grows towards +z. With radius 1 and y 0 the result also serves as a unit
// normal.
Vector3 Ring(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

std::shared_ptr<Mesh> Cube() {
  Builder b;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      // The other two axes span the face. They are the same for both signs, so the corner order
      // runs the wrong way round on one of the two faces, and Triangle corrects it.
      const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      int corner[4];
      const float s[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
      for (int k = 0; k < 4; ++k)
        corner[k] = b.Add(n * 0.5f + u * s[k][0] + v * s[k][1], n, {s[k][0] + 0.5f, s[k][1] + 0.5f});
      b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  return b.Finish("Cube");
}

// Latitude rings from the top pole to the bottom one; the upper half is raised and the lower
// half lowered by `stretch`, which turns the sphere into a capsule.
std::shared_ptr<Mesh> RoundShape(float stretch, const char* name) {
  Builder b;
  std::vector<std::vector<int>> rings;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = kPi * static_cast<float>(r) / kRings;  // 0 at the top
    // The equator is doubled on a capsule so that its straight middle gets its own band.
    const int copies = (stretch > 0 && r == kRings / 2) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      // The first equator ring goes up with the upper half and its copy goes down. With stretch
      // 0.5 they lie at y 0.5 and -0.5, and the poles at 1 and -1.
      const float offset = (r < kRings / 2 || (r == kRings / 2 && copy == 0)) ? stretch : -stretch;
      std::vector<int> ring;
      // Includes kSegments itself: the last vertex lies on the first but has u 1 instead of 0, so
      // the texture does not run backwards across the seam.
      for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
        const Vector3 n = Ring(angle, std::sin(polar), std::cos(polar));
        const float v = 1.0f - static_cast<float>(r) / kRings;
        ring.push_back(b.Add(n * 0.5f + Vector3(0, offset, 0), n, {static_cast<float>(s) / kSegments, v}));
      }
      rings.push_back(std::move(ring));
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kSegments; ++s) b.Quad(rings[r][s], rings[r][s + 1], rings[r + 1][s + 1], rings[r + 1][s]);
  return b.Finish(name);
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  std::vector<int> top, bottom;
  for (int s = 0; s <= kSegments; ++s) {
    const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
    const Vector3 n = Ring(angle, 1, 0);
    const float u = static_cast<float>(s) / kSegments;
    top.push_back(b.Add(Ring(angle, 0.5f, 1), n, {u, 1}));
    bottom.push_back(b.Add(Ring(angle, 0.5f, -1), n, {u, 0}));
  }
  for (int s = 0; s < kSegments; ++s) b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
  // The caps get rim vertices of their own, since their normals point along y while those of the
  // side point outward.
  for (float y : {1.0f, -1.0f}) {
    const Vector3 n(0, y, 0);
    const int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<int> rim;
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
      rim.push_back(b.Add(Ring(angle, 0.5f, y), n, {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}));
    }
    for (int s = 0; s < kSegments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  const Vector3 n = Vector3::Back();
  const int a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  const int c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  const int d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  const int e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Quad(a, c, d, e);
  return b.Finish("Quad");
}

}  // namespace

// Every call builds a new mesh, so changing the result does not affect other users of the same
// shape.
std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cube: return Cube();
    case PrimitiveShape::Sphere: return RoundShape(0, "Sphere");
    case PrimitiveShape::Cylinder: return Cylinder();
    case PrimitiveShape::Capsule: return RoundShape(0.5f, "Capsule");
    case PrimitiveShape::Quad: return Quad();
  }
  // Reached only with a value outside the enum's listed shapes.
  return nullptr;
}

std::optional<PrimitiveShape> PrimitiveFromPath(std::string_view contentPath) {
  static constexpr std::pair<std::string_view, PrimitiveShape> kPaths[] = {
      {"Builtin/Cube", PrimitiveShape::Cube},         {"Builtin/Sphere", PrimitiveShape::Sphere},
      {"Builtin/Cylinder", PrimitiveShape::Cylinder}, {"Builtin/Capsule", PrimitiveShape::Capsule},
      {"Builtin/Quad", PrimitiveShape::Quad},
  };
  // The whole path has to match, including case: "Builtin/Cube" is found, "builtin/cube" is not.
  for (const auto& [path, shape] : kPaths)
    if (path == contentPath) return shape;
  return std::nullopt;
}

}  // namespace engine
