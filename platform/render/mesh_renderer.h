#pragma once
// A mesh on an object: MeshFilter holds which mesh, MeshRenderer draws it with its material.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // Shared with every object that shows the same mesh; code that builds a mesh of its own
  // assigns a mesh it made.
  std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
 public:
  // The mesh of the MeshFilter on the same object, or nullptr.
  Mesh* mesh() const;
};

}  // namespace engine
