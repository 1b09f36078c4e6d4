/*
 * Turns a pair of shader sources into a linked program and sets its uniforms by name. Build has to
 * succeed first, and Use has to come before Set: glUniform writes to whichever program is current,
 * while the location is looked up in this one.
 */
#include "platform/backend/sdl/gl_program.h"

#include <epoxy/gl.h>

#include "platform/math/color.h"
#include "platform/math/matrix4.h"
#include "platform/math/vector.h"

namespace engine {
namespace {

// Returns 0, which GL never gives a real shader, when compiling fails; `log` then holds at most
// 2047 characters of the driver's message.
GLuint Compile(GLenum type, const char* source, std::string& log) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
    log = text;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
                      std::string& error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = name + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    glDeleteShader(vs);
    error = name + " fragment shader: " + log;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked here; GL frees it along with the program, so neither outcome
  // of the link has shaders left to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(program_, sizeof(text), nullptr, text);
    error = name + " program: " + text;
    glDeleteProgram(program_);
    // The destructor deletes a nonzero program_, so a stale number would be deleted twice.
    program_ = 0;
    return false;
  }
  return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Location(const char* name) {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(program_, name);
  // A name that is not an active uniform gives -1, which is kept too; glUniform silently ignores
  // that location.
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
void GlProgram::Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, const Vector4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* name, const Matrix4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m.m[0][0]); }

void GlProgram::SetNormalMatrix(const char* name, const Matrix4& model) {
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: scaling x by
  // 2 halves a normal's x. The model must be invertible.
  const Matrix4 inverse = model.Inverse();
  float n[9];
  // Column c, row r of the transpose is column r, row c of the inverse.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) n[c * 3 + r] = inverse.m[r][c];
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, n);
}

}  // namespace engine
