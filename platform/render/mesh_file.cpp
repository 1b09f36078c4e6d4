/*
 * Turns JSON text into a finished Mesh. The text is read into a plain struct whose field table
 * states which members are required and their ranges; ParseMeshFile then checks what involves
 * several members at once. The Mesh is created only after these checks pass, so a failure leaves
 * nothing half built.
 */
#include "platform/render/mesh_file.h"

#include <vector>

#include "platform/content/json.h"
#include "platform/core/strings.h"
#include "platform/render/mesh.h"

namespace engine {
namespace {

struct MeshFile {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
};

}  // namespace
}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::MeshFile);
ENGINE_DEFINE_STRUCT(engine::MeshFile, "MeshFile") {
  t.Field("vertices", &engine::MeshFile::vertices).Required().NonEmpty().Range(-1000, 1000);
  t.Field("normals", &engine::MeshFile::normals).Range(-1, 1);
  t.Field("uv", &engine::MeshFile::uv);
  t.Field("triangles", &engine::MeshFile::triangles).Required().NonEmpty().AtLeast(0);
}

namespace engine {

std::shared_ptr<Mesh> ParseMeshFile(const std::string& fileName, const std::string& text, std::string& error) {
  MeshFile file;
  const auto fail = [&](const std::string& member, const std::string& problem) {
    error = fileName + ": " + MemberError(member, problem);
    return nullptr;
  };
  // The parser writes its own message into error, so only the file name is put in front here.
  if (!ParseJsonDocument(text, "mesh/1", file, error)) {
    error = fileName + ": " + error;
    return nullptr;
  }
  const size_t n = file.vertices.size();
  if (file.triangles.size() % 3 != 0)
    return fail("triangles", Concat("expected whole triangles (a multiple of 3 indices), got ", file.triangles.size()));
  // The comparison is unsigned, so a negative index would fail too. With 4 vertices, indices 0 to
  // 3 pass and 4 is reported with its place in the array.
  for (size_t i = 0; i < file.triangles.size(); ++i)
    if (static_cast<size_t>(file.triangles[i]) >= n)
      return fail(Concat("triangles[", i, "]"), Concat("expected a vertex index below ", n, ", got ", file.triangles[i]));
  if (!file.normals.empty() && file.normals.size() != n)
    return fail("normals", Concat("expected one normal per vertex (", n, "), got ", file.normals.size()));
  if (!file.uv.empty() && file.uv.size() != n)
    return fail("uv", Concat("expected one texture coordinate per vertex (", n, "), got ", file.uv.size()));
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(file.vertices));
  if (!file.uv.empty()) mesh->SetUV(std::move(file.uv));
  mesh->SetTriangles(file.triangles);
  // Has to come after SetTriangles, because the computed normals depend on the triangles.
  if (file.normals.empty()) {
    mesh->RecalculateNormals();
  } else {
    mesh->SetNormals(std::move(file.normals));
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace engine
