#pragma once
// The built-in meshes, centred on the origin with outward normals and texture coordinates:
//   Cube      1 × 1 × 1;
//   Sphere    diameter 1;
//   Cylinder  diameter 1, height 2 along y, with flat caps;
//   Capsule   diameter 1, height 2 along y, with round ends;
//   Quad      1 × 1 in the x-y plane, facing -z (seen from a camera looking along +z).
// Content names them by the paths "Builtin/Cube", "Builtin/Sphere", "Builtin/Cylinder",
// "Builtin/Capsule" and "Builtin/Quad".
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/mesh.h"

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Cylinder, Capsule, Quad };

// A new mesh of the shape (each call builds a fresh one).
std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveShape shape);
// The shape a content path names, if it is one of the built-in paths.
std::optional<PrimitiveShape> PrimitiveFromPath(std::string_view contentPath);

}  // namespace engine
