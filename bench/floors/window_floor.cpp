// The floor of the desktop game on this machine: the game's own window and GL context
// (gl_window.h), one trivial program compiled and linked, and frames that clear, draw one
// triangle and swap. bench/compare.sh reads the game's figures against it.
//   vandrel_window_floor              draws until closed; logs "first frame shown N ms after start"
//   vandrel_window_floor --frames N   draws N frames in a hidden window and prints, as JSON, the
//                                     process's CPU time and the wall time per frame
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "platform/backend/sdl/gl_window.h"

namespace {

// As the game takes it: when the program's statics are set up.
const auto kProcessStart = std::chrono::steady_clock::now();

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
const char* const kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.2, 1.0); }
)";

GLuint TrivialProgram() {
  const GLuint program = glCreateProgram();
  for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked ? program : 0;
}

struct Triangle {
  GLuint vertexArray = 0, buffer = 0;
  Triangle() {
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
};

// One frame as the game's loop has it: events, drawing, finished, shown. False once closed.
bool Frame(SDL_Window* window, GLuint program, const Triangle& triangle) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) open = false;
  glClearColor(0.9f, 0.95f, 1.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program);
  glBindVertexArray(triangle.vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFinish();
  SDL_GL_SwapWindow(window);
  return open;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 0;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::atoi(argv[2]);
  if (argc != 1 && frames < 1) {
    std::fprintf(stderr, "usage: vandrel_window_floor [--frames N]\n");
    return 2;
  }
  engine::WindowSettings settings;
  settings.hidden = frames > 0;  // as the game's benchmark opens it
  engine::GlWindow gl;
  std::string error;
  if (!engine::OpenGlWindow(settings, gl, error)) {
    std::fprintf(stderr, "vandrel_window_floor: %s\n", error.c_str());
    return 1;
  }
  const GLuint program = TrivialProgram();
  if (!program) {
    std::fprintf(stderr, "vandrel_window_floor: the trivial program does not link\n");
    return 1;
  }
  const Triangle triangle;
  auto* window = static_cast<SDL_Window*>(gl.window);
  if (frames == 0) {
    bool open = Frame(window, program, triangle);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
    std::fprintf(stderr, "first frame shown %d ms after start\n", static_cast<int>(ms));
    while (open) open = Frame(window, program, triangle);
  } else {
    for (int i = 0; i < 30; ++i) Frame(window, program, triangle);  // past the first frames' set-up
    const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
    for (int i = 0; i < frames; ++i) Frame(window, program, triangle);
    std::printf("{\"frame_cpu_ms\": %.4f, \"frame_wall_ms\": %.4f}\n", (ProcessCpuSeconds() - cpu) * 1e3 / frames,
                (WallSeconds() - wall) * 1e3 / frames);
  }
  engine::CloseGlWindow(gl);
  return 0;
}
