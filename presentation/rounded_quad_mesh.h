#pragma once
// RoundedQuadMesh: a rounded-rectangle slab built at run time. The flat shape is a triangle fan
// in the local x-y plane (a centre and four corner arcs, optionally a back side), its texture
// coordinates mapping the rectangle onto the unit square; it is then extruded along +z by
// `Thick` into a slab. The mesh is built when the component first runs, and every frame while
// `AutoUpdate` is set; each build starts from the fields, so repeated builds agree.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

class RoundedQuadMesh : public engine::Component {
 public:
  float RoundEdges = 0.5f;        // rounding added to every corner
  float RoundTopLeft = 0;         // extra rounding of each corner
  float RoundTopRight = 0;
  float RoundBottomLeft = 0;
  float RoundBottomRight = 0;
  bool UsePercentage = true;      // radii as fractions (0..1) of half the shorter side
  engine::Rect rect{-0.5f, -0.5f, 1, 1};
  float Scale = 1;                // multiplies every position, not the texture coordinates
  int CornerVertexCount = 8;      // vertices per corner arc; raised to 2 when smaller
  bool CreateUV = true;
  bool FlipBackFaceUV = false;
  bool DoubleSided = false;
  bool AutoUpdate = false;
  float Thick = 0.5f;             // extrusion depth along +z
  float UV_v = 1;                 // scale of the flat mesh's v coordinate

  // Rebuilds the mesh from the fields and returns it.
  std::shared_ptr<engine::Mesh> UpdateMesh();

  void Start() override;
  void Update() override;

  // The flat shape of the last build, before extrusion.
  const std::vector<engine::Vector3>& flatVertices() const { return m_Vertices; }
  const std::vector<engine::Vector3>& flatNormals() const { return m_Normals; }
  const std::vector<engine::Vector2>& flatUV() const { return m_UV; }
  const std::vector<int>& flatTriangles() const { return m_Triangles; }
  const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }

 private:
  void BuildFlat();

  engine::Ref<engine::MeshFilter> m_MeshFilter;
  std::shared_ptr<engine::Mesh> m_Mesh;
  // Kept between builds; reallocated only when their lengths change.
  std::vector<engine::Vector3> m_Vertices;
  std::vector<engine::Vector3> m_Normals;
  std::vector<engine::Vector2> m_UV;
  std::vector<int> m_Triangles;
};
