#include "platform/backend/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/sdl/draw_batches.h"
#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/gl_program.h"
#include "platform/backend/sdl/gpu_resources.h"
#include "platform/backend/sdl/render_queue.h"
#include "platform/backend/sdl/render_shaders.h"
#include "platform/backend/sdl/shadow_casters.h"
#include "platform/backend/sdl/shadow_view.h"
#include "platform/backend/sdl/ui_geometry.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/render/render_world.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// The part of the world the shadow map covers: from just below the ground to the height of the
// tallest things on a lot, no farther than this from the camera, and this far towards the light.
constexpr float kShadowLow = -0.5f;
constexpr float kShadowHigh = 3.0f;
constexpr float kShadowDistance = 50.0f;
constexpr float kShadowReach = 10.0f;
// How dark an unlit surface gets in full shadow (painted marks on the ground).
constexpr float kUnlitShadow = 0.35f;

// A vertex array over a buffer refilled every frame.
struct StreamBuffers {
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;

  void Create() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
  }
  void Destroy() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
  }
  template <class V>
  void Fill(const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
  }
};

void Attribute(GLuint index, int size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

// The multisampled colour and depth the scene is drawn into, resolved into the window at the end.
struct SampledTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  bool Resize(int w, int h, int wantedSamples) {
    if (w == width && h == height && framebuffer) return true;
    Destroy();
    width = w, height = h, samples = wantedSamples;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) Destroy();
    return complete;
  }
  void Destroy() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
  }
};

// A square depth texture to draw shadow casters into, read with depth comparison.
struct DepthTarget {
  GLuint framebuffer = 0, texture = 0;

  bool Create(int size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
  }
  void Destroy() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
  }
};

}  // namespace

struct GlRenderer::Impl {
  RendererSettings settings;
  GlProgram scene, shadow, ui;
  std::unique_ptr<GpuResources> gpu;
  std::unique_ptr<FontAtlas> font;
  StreamBuffers geometryStream, shadowStream, uiStream;
  SampledTarget sampled;
  bool sampledFailed = false;
  DepthTarget shadowMap, stillLayer;  // the map sampled, and its casters that stand still
  ShadowCasters casters;
  bool movedLastFrame = false;
  Material fallback;
  FrameDraws frame;
  BatchedFrame batched;
  UiGeometry uiGeometry;
  RenderStats stats;
  int width = 0, height = 0;

  bool Init(std::string& error);
  ~Impl();
  void Draw(int w, int h);
  void UpdateShadowMap(const Matrix4& shadowViewProjection);
  void DrawCasters(const ShadowGeometry& casters);
  void DrawScene(bool shadowsOn, const Matrix4& shadowViewProjection);
  void DrawBatch(const engine::DrawBatch& batch, bool transparent, bool shadowsOn);
  void DrawUi();
};

bool GlRenderer::Impl::Init(std::string& error) {
  if (!scene.Build(shaders::kSceneVertex, shaders::kSceneFragment, "scene", error)) return false;
  if (!shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, "shadow", error)) return false;
  if (!ui.Build(shaders::kUiVertex, shaders::kUiFragment, "ui", error)) return false;
  gpu = std::make_unique<GpuResources>();
  font = FontAtlas::Load(settings.fontFile);

  geometryStream.Create();
  glBindVertexArray(geometryStream.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, geometryStream.vertexBuffer);
  Attribute(0, 3, sizeof(DrawVertex), offsetof(DrawVertex, position));
  Attribute(1, 3, sizeof(DrawVertex), offsetof(DrawVertex, normal));
  Attribute(2, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
  Attribute(3, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
  shadowStream.Create();
  glBindVertexArray(shadowStream.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, shadowStream.vertexBuffer);
  Attribute(0, 3, sizeof(Vector3), 0);
  uiStream.Create();
  glBindVertexArray(uiStream.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, uiStream.vertexBuffer);
  Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  glBindVertexArray(0);

  if (!shadowMap.Create(settings.shadowMapSize) || !stillLayer.Create(settings.shadowMapSize)) {
    error = "the shadow map framebuffer is not complete";
    return false;
  }

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  settings.multisamples = std::clamp(settings.multisamples, 0, static_cast<int>(maxSamples));
  if (settings.multisamples < 2) settings.multisamples = 0;
  return true;
}

GlRenderer::Impl::~Impl() {
  geometryStream.Destroy();
  shadowStream.Destroy();
  uiStream.Destroy();
  sampled.Destroy();
  shadowMap.Destroy();
  stillLayer.Destroy();
  gpu.reset();
}

void GlRenderer::Impl::Draw(int w, int h) {
  width = std::max(w, 1), height = std::max(h, 1);
  stats = {};
  const Camera* camera = Camera::drawn();
  CollectFrame(RenderWorld::Current(), camera, fallback, frame);

  Matrix4 shadowViewProjection;
  const bool shadowsOn = camera && frame.light.present && frame.light.shadows;
  if (shadowsOn)
    shadowViewProjection = FitShadowView(frame.light.direction,
                                         CameraGroundRegion(*camera, kShadowLow, kShadowHigh, kShadowDistance),
                                         kShadowReach, settings.shadowMapSize);
  if (camera) BatchFrame(frame, frame.projection * frame.view, batched);
  if (shadowsOn) UpdateShadowMap(shadowViewProjection);

  GLuint target = 0;
  if (settings.multisamples > 0 && !sampledFailed) {
    sampledFailed = !sampled.Resize(width, height, settings.multisamples);
    if (sampledFailed) Debug::LogWarning("multisampling is not available; drawing without it");
    else target = sampled.framebuffer;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.hasCamera) DrawScene(shadowsOn, shadowViewProjection);
  if (target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // After the resolve: the interface's edges are smooth in its pictures already, and a software
  // renderer would blend every multisample of it.
  DrawUi();
  gpu->EndFrame();
}

void GlRenderer::Impl::UpdateShadowMap(const Matrix4& shadowViewProjection) {
  casters.Collect(frame, shadowViewProjection);
  const bool moving = !casters.moving().empty();
  const bool redraw = casters.stillChanged() || moving || movedLastFrame;  // else the map still holds
  movedLastFrame = moving;
  if (!redraw) return;
  const int size = settings.shadowMapSize;
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow.Use();
  shadow.Set("uShadowViewProjection", shadowViewProjection);
  if (casters.stillChanged()) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillLayer.framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(casters.still());
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillLayer.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap.framebuffer);
  glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer);
  DrawCasters(casters.moving());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::DrawCasters(const ShadowGeometry& geometry) {
  if (!geometry.indices.empty()) {
    shadowStream.Fill(geometry.positions, geometry.indices);
    shadow.Set("uModel", Matrix4::Identity());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
    stats.shadowTriangles += static_cast<int>(geometry.indices.size() / 3);
    ++stats.drawCalls;
    ++stats.shadowCasters;
  }
  for (const SceneDraw* d : geometry.singles) {
    const GpuMesh& mesh = gpu->MeshFor(d->mesh);
    shadow.Set("uModel", d->model);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.shadowTriangles += mesh.indexCount / 3;
    ++stats.drawCalls;
    ++stats.shadowCasters;
  }
}

void GlRenderer::Impl::DrawScene(bool shadowsOn, const Matrix4& shadowViewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const Color light = frame.light.present ? frame.light.color : Color::Black();
  scene.Use();
  scene.Set("uViewProjection", frame.projection * frame.view);
  scene.Set("uShadowViewProjection", shadowViewProjection);
  scene.Set("uTexture", 0);
  scene.Set("uShadowMap", 1);
  scene.Set("uShadowTexel", 1.0f / static_cast<float>(settings.shadowMapSize));
  scene.Set("uUnlitShadow", kUnlitShadow);
  scene.Set("uLightDirection", frame.light.direction);
  scene.Set("uLightColor", Vector3{light.r, light.g, light.b});
  scene.Set("uAmbient", Vector3{frame.ambient.r, frame.ambient.g, frame.ambient.b});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap.texture);
  glActiveTexture(GL_TEXTURE0);

  geometryStream.Fill(batched.geometry.vertices, batched.geometry.indices);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const engine::DrawBatch& b : batched.opaque) DrawBatch(b, false, shadowsOn);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const engine::DrawBatch& b : batched.transparent) DrawBatch(b, true, shadowsOn);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glFrontFace(GL_CCW);
}

void GlRenderer::Impl::DrawBatch(const engine::DrawBatch& b, bool transparent, bool shadowsOn) {
  const DrawState& state = b.state;
  if (transparent) {
    if (state.blend == MaterialBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (state.cullBackFaces) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  // The engine's fronts run clockwise; a mirrored matrix turns them round.
  glFrontFace(b.mirrored ? GL_CCW : GL_CW);
  if (state.onSurface) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  scene.Set("uLit", state.lit ? 1 : 0);
  scene.Set("uRoundDot", state.roundDot ? 1 : 0);
  scene.Set("uReceiveShadows", shadowsOn && state.receiveShadows ? 1 : 0);
  const GLuint texture = gpu->TextureFor(state.texture, state.repeatTexture);
  scene.Set("uTextured", texture != gpu->whiteTexture() ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (const SceneDraw* d = b.single) {
    scene.Set("uModel", d->model);
    scene.SetNormalMatrix("uNormalMatrix", d->model);
    scene.Set("uUvTransform", d->uvTransform);
    scene.Set("uColor", d->material->color);
    const GpuMesh& mesh = gpu->MeshFor(d->mesh);
    glBindVertexArray(mesh.vertexArray);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += mesh.indexCount / 3;
  } else {
    scene.Set("uModel", Matrix4::Identity());
    scene.SetNormalMatrix("uNormalMatrix", Matrix4::Identity());
    scene.Set("uUvTransform", Vector4{1, 1, 0, 0});
    scene.Set("uColor", Color::White());
    glBindVertexArray(geometryStream.vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    stats.triangles += static_cast<int>(b.indexCount / 3);
  }
  ++stats.drawCalls;
}

void GlRenderer::Impl::DrawUi() {
  const std::vector<UiDrawItem> items = UiSystem::Current().DrawList();
  if (items.empty()) return;
  BuildUiGeometry(items, font.get(), uiGeometry);
  if (uiGeometry.batches.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui.Use();
  ui.Set("uTexture", 0);
  ui.Set("uScreenSize", Vector2{static_cast<float>(width), static_cast<float>(height)});
  uiStream.Fill(uiGeometry.vertices, uiGeometry.indices);
  for (const UiBatch& batch : uiGeometry.batches) {
    glBindTexture(GL_TEXTURE_2D, gpu->TextureFor(batch.texture, false));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
  glEnable(GL_DEPTH_TEST);
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const RendererSettings& settings, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  if (!impl->Init(error)) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::DrawFrame(int width, int height) { impl_->Draw(width, height); }

void GlRenderer::Finish() const { glFinish(); }

std::vector<uint8_t> GlRenderer::ReadPixels() const {
  const int w = impl_->width, h = impl_->height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
  return topDown;
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }
int GlRenderer::multisamples() const { return impl_->settings.multisamples; }

}  // namespace engine
