#include "platform/backend/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/sdl/draw_batches.h"
#include "platform/backend/sdl/edge_smoothing.h"
#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/gl_buffers.h"
#include "platform/backend/sdl/gl_driver_profile.h"
#include "platform/backend/sdl/gl_program.h"
#include "platform/backend/sdl/gpu_resources.h"
#include "platform/backend/sdl/kept_window.h"
#include "platform/backend/sdl/render_queue.h"
#include "platform/backend/sdl/render_shaders.h"
#include "platform/backend/sdl/scene_changes.h"
#include "platform/backend/sdl/scene_programs.h"
#include "platform/backend/sdl/shadow_map.h"
#include "platform/backend/sdl/shadow_view.h"
#include "platform/backend/sdl/ui_changes.h"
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
// How far past a caster's outline its shadow's soft edge reaches, in texels of the map: the
// lookup's taps a texel either way, each blending a texel beyond (render_shaders.h).
constexpr float kShadowSoftEdgeTexels = 2.5f;

}  // namespace

struct GlRenderer::Impl {
  RendererSettings settings;
  DriverProfile profile;
  std::unique_ptr<ScenePrograms> scenePrograms;
  GlProgram ui;
  std::unique_ptr<GpuResources> gpu;
  std::unique_ptr<FontAtlas> font;
  StreamBuffers geometryStream, uiStream;
  SceneTarget sceneTarget;
  bool sceneTargetFailed = false;
  // With edge smoothing the scene and its smoothed picture are kept, and only what changed is
  // drawn again (scene_changes.h).
  SceneTarget smoothedTarget;
  SceneChanges changes;
  bool smoothedKept = false;  // the smoothed target holds the last picture
  TexelRects needsSmoothing;  // of it, again
  // A window that keeps its picture (kept_window.h) gets again only the pixels where the smoothed
  // picture or the interface changed.
  WindowKeeping windowKeeping = WindowKeeping::NotKept;
  bool windowKeeps() const { return windowKeeping != WindowKeeping::NotKept; }
  bool windowHolds = false;  // it holds the last frame, interface included
  TexelRects windowChanged;  // of it, drawn this frame
  EdgeSmoothing smoothing;
  ShadowMap shadowMap;
  Material fallback;
  FrameDraws frame;
  BatchedFrame batched;
  UiGeometry uiGeometry;
  UiChanges uiChanges;
  RenderStats stats;
  int width = 0, height = 0;
  // The scene programs given this frame's uniforms, and the one in use.
  std::vector<const GlProgram*> programsReady;
  GlProgram* program = nullptr;
  bool depthOnly = false;  // drawing the opaque surfaces' depth alone
  std::vector<int> pieceCounts;  // of a batch's draws drawn in one call
  std::vector<const void*> pieceOffsets;

  bool sceneBuilt = false;
  std::string sceneError;  // what of the scene's drawing did not build; nothing is tried again

  bool Init(std::string& error);
  bool BuildScene(std::string& error);
  bool SceneReady();
  ~Impl();
  void Draw(int w, int h);
  GLuint SceneFramebuffer();
  void Present(GLuint sceneFramebuffer);
  bool KeptPicturesReady();
  // Returns the pixels of the window drawn again.
  TexelRects DrawKeptPicture(bool shadowsOn, const Matrix4& shadowViewProjection, const ShadowMap::Change& shadowChange,
                             const TexelRects& uiChanged);
  static void Scissor(const TexelRect* r);
  // The scene, or only its draws that reach into `within` (of the kept picture).
  void DrawScene(bool shadowsOn, const Matrix4& shadowViewProjection, const TexelRect* within = nullptr);
  bool UseSceneProgram(const SurfaceKind& kind, const Matrix4& shadowViewProjection);
  void DrawBatch(const engine::DrawBatch& batch, bool transparent, bool shadowsOn, const Matrix4& shadowViewProjection,
                 const TexelRect* within);
  void DrawUi(const TexelRects& within);
};

bool GlRenderer::Impl::Init(std::string& error) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  profile = ChooseDriverProfile(renderer ? renderer : "", maxSamples, settings.multisamples);
  profile.depthFirst = profile.depthFirst && settings.depthFirst;
  scenePrograms = std::make_unique<ScenePrograms>();
  if (!ui.Build(shaders::kUiVertex, shaders::kUiFragment, "ui", error)) return false;
  if (profile.antialiasing == Antialiasing::EdgeSmoothing && settings.useKeptWindow)
    windowKeeping = HowWindowKeepsPicture();
  gpu = std::make_unique<GpuResources>(profile.trilinear);
  font = FontAtlas::Load(settings.fontFile);

  geometryStream.Create();
  geometryStream.Attribute(0, 3, sizeof(DrawVertex), offsetof(DrawVertex, position));
  geometryStream.Attribute(1, 3, sizeof(DrawVertex), offsetof(DrawVertex, normal));
  geometryStream.Attribute(2, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
  geometryStream.Attribute(3, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
  uiStream.Create();
  uiStream.Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  uiStream.Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  uiStream.Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  glBindVertexArray(0);
  return true;
}

// The scene's commonest program, its anti-aliasing and the shadow map: what a scene with things in
// it needs and an empty one (the splash) does not, so that the first frame compiles none of them.
bool GlRenderer::Impl::BuildScene(std::string& error) {
  if (!sceneError.empty()) {
    error = sceneError;
    return false;
  }
  if (sceneBuilt) return true;
  sceneBuilt = scenePrograms->For(SurfaceKind{true, false, false, true}, sceneError) &&
               (profile.antialiasing != Antialiasing::EdgeSmoothing || smoothing.Create(sceneError)) &&
               shadowMap.Create(settings.shadowMapSize, sceneError);
  error = sceneError;
  return sceneBuilt;
}

// Built on the first frame that needs it when PrepareScene was not asked first; a failure is said
// once in the log, and the frames then show the interface alone.
bool GlRenderer::Impl::SceneReady() {
  if (sceneBuilt) return true;
  const bool firstTry = sceneError.empty();
  std::string error;
  if (BuildScene(error)) return true;
  if (firstTry) Debug::LogError(error);
  return false;
}

GlRenderer::Impl::~Impl() {
  geometryStream.Destroy();
  uiStream.Destroy();
  sceneTarget.Destroy();
  smoothedTarget.Destroy();
  gpu.reset();
}

void GlRenderer::Impl::Draw(int w, int h) {
  width = std::max(w, 1), height = std::max(h, 1);
  stats = {};
  const Camera* camera = Camera::drawn();
  CollectFrame(RenderWorld::Current(), camera, fallback, frame);

  if (camera) BatchFrame(frame, frame.projection * frame.view, batched);
  // A scene with nothing in it (the splash: a background behind the interface) is its clear
  // colour, which no anti-aliasing changes: it is cleared straight in the window, so the first
  // frame builds none of the scene's programs, and the next scene with things in it is drawn
  // whole.
  const bool empty = !frame.hasCamera || (batched.opaque.empty() && batched.transparent.empty()) || !SceneReady();
  if (empty) {
    changes.Forget();
    smoothedKept = false;
  }
  Matrix4 shadowViewProjection;
  const bool shadowsOn = !empty && frame.light.present && frame.light.shadows;
  if (shadowsOn)
    shadowViewProjection = FitShadowView(frame.light.direction,
                                         CameraGroundRegion(*camera, kShadowLow, kShadowHigh, kShadowDistance),
                                         kShadowReach, shadowMap.size());
  static const ShadowMap::Change kNoShadowChange;
  const ShadowMap::Change& shadowChange =
      shadowsOn ? shadowMap.Update(frame, shadowViewProjection, *gpu, stats) : kNoShadowChange;
  geometryStream.Fill(batched.geometry.vertices, batched.geometry.indices);
  BuildUiGeometry(UiSystem::Current().DrawList(), font.get(), uiGeometry);
  const TexelRects uiChanged = uiChanges.Update(uiGeometry, width, height);

  TexelRects windowDrawn;
  if (!empty && profile.antialiasing == Antialiasing::EdgeSmoothing && KeptPicturesReady()) {
    windowDrawn = DrawKeptPicture(shadowsOn, shadowViewProjection, shadowChange, uiChanged);
  } else {
    const GLuint target = empty ? 0 : SceneFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!empty) DrawScene(shadowsOn, shadowViewProjection);
    stats.redrawnPixels = width * height;
    Present(target);
    windowDrawn.Add({0, 0, width, height});
    windowHolds = false;
  }
  // After the resolve: the interface's edges are smooth in its pictures already, and a software
  // renderer would blend every multisample of it.
  stats.windowPixels = static_cast<int>(windowDrawn.area());
  DrawUi(windowDrawn);
  windowChanged = windowDrawn;
  gpu->EndFrame();
}

bool GlRenderer::Impl::KeptPicturesReady() {
  if (sceneTargetFailed) return false;
  const bool resized = sceneTarget.width != width || sceneTarget.height != height;
  // A window that keeps its picture is the smoothed picture itself.
  sceneTargetFailed = !sceneTarget.Resize(width, height, 0, true) ||
                      (!windowKeeps() && !smoothedTarget.Resize(width, height, 0, true, false));
  if (sceneTargetFailed) Debug::LogWarning("the anti-aliasing's framebuffer is not available; drawing without it");
  if (resized) {
    changes.Forget();
    smoothedKept = false;
    windowHolds = false;
  }
  return !sceneTargetFailed;
}

// Draws again, in the kept scene and its smoothed picture, what changed since the last frame and
// where moving shadows fall; then into the window what it lacks of the picture: all of it, or,
// when it kept the last one, where the smoothed picture or the interface changed.
TexelRects GlRenderer::Impl::DrawKeptPicture(bool shadowsOn, const Matrix4& shadowViewProjection,
                                             const ShadowMap::Change& shadowChange, const TexelRects& uiChanged) {
  const TexelRect all{0, 0, width, height};
  TexelRects redrawn = changes.Update(frame, width, height);
  if (shadowChange.whole) redrawn.Add(all);
  const float softEdge = kShadowSoftEdgeTexels * ShadowTexelSize(shadowViewProjection, shadowMap.size());
  for (const CasterPlace& place : shadowChange.casters)
    redrawn.Add(ShadowSweptPixels(place, frame.light.direction, kShadowLow, softEdge, frame.projection * frame.view,
                                  width, height));
  stats.redrawnPixels = static_cast<int>(redrawn.area());
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
  glViewport(0, 0, width, height);
  glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
  for (const TexelRect& r : redrawn.rects()) {
    const bool whole = r.area() == all.area();
    Scissor(whole ? nullptr : &r);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera) DrawScene(shadowsOn, shadowViewProjection, whole ? nullptr : &r);
  }
  // Smoothing reads a few pixels around each one.
  for (const TexelRect& r : redrawn.rects()) needsSmoothing.Add(r.Grown(kEdgeSmoothingReach, width, height));
  TexelRects windowDrawn;
  if (windowKeeps()) {
    // The smoothing goes straight into the window, where it lacks the picture.
    if (windowHolds) {
      windowDrawn = needsSmoothing;
      windowDrawn.Add(uiChanged);
    } else {
      windowDrawn.Add(all);
    }
    needsSmoothing.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const TexelRect& r : windowDrawn.rects()) {
      Scissor(r.area() == all.area() ? nullptr : &r);
      smoothing.Draw(sceneTarget.color, width, height);
      ++stats.drawCalls;
    }
    windowHolds = true;
    return windowDrawn;
  }
  windowDrawn.Add(all);
  Scissor(nullptr);
  if (!smoothedKept && redrawn.area() == all.area()) {
    // The first picture is smoothed straight into the window; the copy from the kept one, and
    // the shaders it takes, wait for the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    smoothing.Draw(sceneTarget.color, width, height);
    ++stats.drawCalls;
    return windowDrawn;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, smoothedTarget.framebuffer);
  for (const TexelRect& r : needsSmoothing.rects()) {
    Scissor(r.area() == all.area() ? nullptr : &r);
    smoothing.Draw(sceneTarget.color, width, height);
    ++stats.drawCalls;
  }
  needsSmoothing.Clear();
  smoothedKept = true;
  Scissor(nullptr);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, smoothedTarget.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return windowDrawn;
}

// Draws only within `r`, or everywhere (a plain clear costs a software renderer less than one
// with a scissor, which it draws).
void GlRenderer::Impl::Scissor(const TexelRect* r) {
  if (!r) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(r->x0, r->y0, r->x1 - r->x0, r->y1 - r->y0);
}

// Where the scene is drawn: the window itself, or the multisampled target.
GLuint GlRenderer::Impl::SceneFramebuffer() {
  if (profile.antialiasing != Antialiasing::Multisample || sceneTargetFailed) return 0;
  sceneTargetFailed = !sceneTarget.Resize(width, height, profile.samples, false);
  if (!sceneTargetFailed) return sceneTarget.framebuffer;
  Debug::LogWarning("the anti-aliasing's framebuffer is not available; drawing without it");
  return 0;
}

// The multisampled scene resolved into the window.
void GlRenderer::Impl::Present(GLuint sceneFramebuffer) {
  if (!sceneFramebuffer) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Impl::DrawScene(bool shadowsOn, const Matrix4& shadowViewProjection, const TexelRect* within) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
  glActiveTexture(GL_TEXTURE0);
  programsReady.clear();
  program = nullptr;

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (profile.depthFirst) {
    // The nearest opaque depth first, without colour: the colours that follow are then shaded
    // only where they show (a lot's ground lies over its apron and the field beyond it).
    depthOnly = true;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const engine::DrawBatch& b : batched.opaque) DrawBatch(b, false, shadowsOn, shadowViewProjection, within);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    depthOnly = false;
  }
  for (const engine::DrawBatch& b : batched.opaque) DrawBatch(b, false, shadowsOn, shadowViewProjection, within);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const engine::DrawBatch& b : batched.transparent) DrawBatch(b, true, shadowsOn, shadowViewProjection, within);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glFrontFace(GL_CCW);
}

// Switches to the kind's program, giving it the frame's uniforms the first time in the frame.
// False when it does not build (said once in the log).
bool GlRenderer::Impl::UseSceneProgram(const SurfaceKind& kind, const Matrix4& shadowViewProjection) {
  std::string error;
  GlProgram* wanted = scenePrograms->For(kind, error);
  if (!wanted) {
    if (!error.empty()) Debug::LogError(error);
    return false;
  }
  if (wanted == program) return true;
  program = wanted;
  program->Use();
  if (std::find(programsReady.begin(), programsReady.end(), program) != programsReady.end()) return true;
  programsReady.push_back(program);
  const Color light = frame.light.present ? frame.light.color : Color::Black();
  program->Set("uViewProjection", frame.projection * frame.view);
  program->Set("uShadowViewProjection", shadowViewProjection);
  program->Set("uTexture", 0);
  program->Set("uShadowMap", 1);
  program->Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap.size()));
  program->Set("uUnlitShadow", kUnlitShadow);
  program->Set("uLightDirection", frame.light.direction);
  program->Set("uLightColor", Vector3{light.r, light.g, light.b});
  program->Set("uAmbient", Vector3{frame.ambient.r, frame.ambient.g, frame.ambient.b});
  return true;
}

void GlRenderer::Impl::DrawBatch(const engine::DrawBatch& b, bool transparent, bool shadowsOn,
                                 const Matrix4& shadowViewProjection, const TexelRect* within) {
  if (within && b.single && !changes.PixelsOf(frame, *b.single).Overlaps(*within)) return;
  pieceCounts.clear();
  pieceOffsets.clear();
  for (uint32_t i = b.firstPiece; within && !b.single && i < b.firstPiece + b.pieceCount; ++i) {
    const BatchPiece& piece = batched.pieces[i];
    if (!changes.PixelsOf(frame, *piece.draw).Overlaps(*within)) continue;
    pieceCounts.push_back(static_cast<int>(piece.indexCount));
    pieceOffsets.push_back(reinterpret_cast<const void*>(static_cast<size_t>(piece.firstIndex) * sizeof(uint32_t)));
  }
  if (within && !b.single && pieceCounts.empty()) return;
  const DrawState& state = b.state;
  const GLuint texture = gpu->TextureFor(state.texture, state.repeatTexture);
  const SurfaceKind kind{state.lit, texture != gpu->whiteTexture(), state.roundDot, shadowsOn && state.receiveShadows};
  if (!UseSceneProgram(depthOnly ? kind.DepthOnly() : kind, shadowViewProjection)) return;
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
  glBindTexture(GL_TEXTURE_2D, texture);
  if (const SceneDraw* d = b.single) {
    program->Set("uModel", d->model);
    program->SetNormalMatrix("uNormalMatrix", d->model);
    program->Set("uUvTransform", d->uvTransform);
    program->Set("uColor", d->material->color);
    const GpuMesh& mesh = gpu->MeshFor(d->mesh);
    glBindVertexArray(mesh.vertexArray);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += mesh.indexCount / 3;
  } else {
    program->Set("uModel", Matrix4::Identity());
    program->SetNormalMatrix("uNormalMatrix", Matrix4::Identity());
    program->Set("uUvTransform", Vector4{1, 1, 0, 0});
    program->Set("uColor", Color::White());
    glBindVertexArray(geometryStream.vertexArray);
    if (within) {
      glMultiDrawElements(GL_TRIANGLES, pieceCounts.data(), GL_UNSIGNED_INT, pieceOffsets.data(),
                          static_cast<GLsizei>(pieceCounts.size()));
      for (int count : pieceCounts) stats.triangles += count / 3;
    } else {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
      stats.triangles += static_cast<int>(b.indexCount / 3);
    }
  }
  ++stats.drawCalls;
}

// The interface over the window's pixels `within`, which hold the scene alone.
void GlRenderer::Impl::DrawUi(const TexelRects& within) {
  if (uiGeometry.batches.empty() || within.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  ui.Use();
  ui.Set("uTexture", 0);
  ui.Set("uScreenSize", Vector2{static_cast<float>(width), static_cast<float>(height)});
  uiStream.Fill(uiGeometry.vertices, uiGeometry.indices);
  const long all = static_cast<long>(width) * height;
  for (const TexelRect& r : within.rects()) {
    const bool whole = r.area() == all;
    Scissor(whole ? nullptr : &r);
    for (size_t i = 0; i < uiGeometry.batches.size(); ++i) {
      const UiBatch& batch = uiGeometry.batches[i];
      if (!whole && !uiChanges.batchPixels()[i].Overlaps(r)) continue;
      glBindTexture(GL_TEXTURE_2D, gpu->TextureFor(batch.texture, false));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
      ++stats.drawCalls;
    }
  }
  Scissor(nullptr);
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

bool GlRenderer::PrepareScene(std::string& error) { return impl_->BuildScene(error); }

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

bool GlRenderer::keepsWindowPicture() const { return impl_->windowKeeps(); }

const TexelRects* GlRenderer::windowChanges() const {
  return impl_->windowKeeping == WindowKeeping::CopiedChanges ? &impl_->windowChanged : nullptr;
}

std::string GlRenderer::antialiasing() const {
  switch (impl_->profile.antialiasing) {
    case Antialiasing::Multisample: return std::to_string(impl_->profile.samples) + "x multisampling";
    case Antialiasing::EdgeSmoothing: return "edge smoothing";
    case Antialiasing::None: break;
  }
  return "no anti-aliasing";
}

}  // namespace engine
