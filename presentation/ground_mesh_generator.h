#pragma once
// GroundMeshGenerator: sits on a ground piece of a level. When the level is set up it hides the
// piece's own box mesh and puts a rounded slab of the same footprint in its place.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/rounded_quad_mesh.h"

class GroundMeshGenerator : public engine::Component {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;          // the piece's own mesh
  engine::Ref<RoundedQuadMesh> RoundMeshTemplate;      // root of the slab's template
  float TextureTile = 0;  // world units one repeat of the slab's texture covers; 0 stretches it over the piece

  // Switches off the renderer of `meshFilter`, then clones the template beside this piece
  // (under the same parent) at this piece's world position, with the rectangle
  // (-sx/2, -sz/2, sx, sz) from this piece's local scale. The slab builds its mesh when it
  // first runs, so it uses that rectangle; its orientation is the template's. With a
  // `TextureTile`, the slab's own material repeats its texture so its grain keeps one size.
  void GenRoundMesh();
};
