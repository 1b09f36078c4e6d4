#pragma once
// A linked GLSL program and the locations of its uniforms. Needs a current GL context.
#include <string>
#include <unordered_map>

namespace engine {

struct Color;
struct Matrix4;
struct Vector2;
struct Vector3;
struct Vector4;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the compiler's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name, std::string& error);
  void Use() const;

  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const Vector2& value);
  void Set(const char* name, const Vector3& value);
  void Set(const char* name, const Vector4& value);
  void Set(const char* name, const Color& value);
  void Set(const char* name, const Matrix4& value);
  // The upper 3 x 3 of the inverse transpose, for normals.
  void SetNormalMatrix(const char* name, const Matrix4& model);

 private:
  int Location(const char* name);

  unsigned int program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
