#pragma once
// "mesh/1" files: a mesh made by a content tool, as vertex positions, optional normals and
// texture coordinates, and triangles (three vertex indices each, clockwise seen from the front).
#include <memory>
#include <string>

namespace engine {

class Mesh;

// The mesh, or nullptr with `error` naming the file and the member at fault. Without normals
// they are computed from the triangles.
std::shared_ptr<Mesh> ParseMeshFile(const std::string& fileName, const std::string& text, std::string& error);

}  // namespace engine
