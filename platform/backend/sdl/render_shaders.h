#pragma once
// The GLSL of the renderer (OpenGL 3.3 core; nothing that OpenGL ES 3 lacks but the version line).

namespace engine::shaders {

// The scene's shaders are built for each kind of surface with these switches defined or not
// (scene_programs.h): LIT, TEXTURED, ROUND_DOT, RECEIVE_SHADOWS. A software renderer runs every
// branch of a shader for every pixel, so no switch is a uniform, and what can be worked out per
// vertex is: how a surface faces the light (its flat faces and fine spheres light the same either
// way), and where it lies in the (orthographic) shadow map.
// Attributes: 0 position, 1 normal, 2 texture coordinate, 3 colour.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec3 uLightDirection;
out vec4 vColor;
#ifdef LIT
out float vFacing;  // the front's facing of the light, -1..1
#endif
#if defined(TEXTURED) || defined(ROUND_DOT)
out vec2 vUv;
#endif
#ifdef RECEIVE_SHADOWS
out vec3 vShadowUv;  // shadow-map coordinates and depth, 0..1
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vColor = aColor;
#ifdef LIT
  vFacing = dot(normalize(uNormalMatrix * aNormal), -uLightDirection);
#endif
#if defined(TEXTURED) || defined(ROUND_DOT)
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef RECEIVE_SHADOWS
  vShadowUv = (uShadowViewProjection * world).xyz * 0.5 + 0.5;
#endif
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec4 vColor;
#ifdef LIT
in float vFacing;
#endif
#if defined(TEXTURED) || defined(ROUND_DOT)
in vec2 vUv;
#endif
#ifdef RECEIVE_SHADOWS
in vec3 vShadowUv;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;  // outside it, its border counts as lit
uniform vec4 uColor;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowTexel;
uniform float uUnlitShadow;
out vec4 fragColor;

#ifdef RECEIVE_SHADOWS
// How lit the point is, 0..1; `slope` (0..1) deepens the bias on surfaces turned from the light.
float Shadow(float slope) {
  float depth = vShadowUv.z - uShadowTexel * (1.5 + 3.0 * slope);
  float beyond = step(1.0, vShadowUv.z);  // past the map's far side nothing casts
  // Four filtered taps a texel either way, each comparing and blending a 2 x 2 texel square: an
  // edge fades out over about three texels instead of stepping from texel to texel.
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(vShadowUv.xy + (vec2(x, y) * 2.0 - 1.0) * uShadowTexel, depth));
  return max(lit * 0.25, beyond);
}
#endif

void main() {
  vec4 color = uColor * vColor;
#ifdef TEXTURED
  color *= texture(uTexture, vUv);
#endif
#ifdef ROUND_DOT
  color.a *= smoothstep(0.5, 0.38, length(vUv - vec2(0.5)));
#endif
  if (color.a <= 0.002) discard;
#ifdef LIT
  float facing = gl_FrontFacing ? vFacing : -vFacing;  // the side seen is the side lit
  float diffuse = max(facing, 0.0);
#ifdef RECEIVE_SHADOWS
  diffuse *= Shadow(1.0 - diffuse);
#endif
  color.rgb *= uAmbient + uLightColor * diffuse;
#elif defined(RECEIVE_SHADOWS)
  color.rgb *= mix(1.0, Shadow(0.0), uUnlitShadow);
#endif
  fragColor = color;
}
)";

inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uShadowViewProjection;
void main() { gl_Position = uShadowViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Screen pixels, origin bottom-left, to clip space.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// One triangle over the whole screen, from the vertex index alone (no attributes).
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vUv = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing of the finished scene: where a pixel differs enough from its neighbours, the
// edge through it is followed a few pixels both ways, and the pixel takes in as much of the
// colour across the edge as the edge's slope puts over it. Pixels are read unfiltered (a
// software renderer filters slowly), the pair across the edge averaged by hand.
inline constexpr const char* kEdgeSmoothingFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const int kSteps = 3;
const float kStride[kSteps] = float[](1.0, 2.0, 4.0);

// Pixels past the picture's sides repeat its last ones.
vec3 Pixel(ivec2 p) { return texelFetch(uScene, clamp(p, ivec2(0), textureSize(uScene, 0) - 1), 0).rgb; }
float Luma(ivec2 p) { return dot(Pixel(p), kLuma); }

void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec4 centre = texelFetch(uScene, at, 0);
  float m = dot(centre.rgb, kLuma);
  float n = Luma(at + ivec2(0, 1)), s = Luma(at - ivec2(0, 1));
  float e = Luma(at + ivec2(1, 0)), w = Luma(at - ivec2(1, 0));
  float high = max(m, max(max(n, s), max(e, w))), low = min(m, min(min(n, s), min(e, w)));
  if (high - low < max(0.04, high * 0.12)) {
    fragColor = centre;
    return;
  }
  // An edge along x changes the picture up and down more than sideways.
  bool alongX = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
  ivec2 across = alongX ? ivec2(0, 1) : ivec2(1, 0);
  ivec2 along = alongX ? ivec2(1, 0) : ivec2(0, 1);
  // The edge runs between this pixel and the neighbour across it that differs most.
  float up = alongX ? n : e, down = alongX ? s : w;
  bool towardsUp = abs(up - m) >= abs(down - m);
  ivec2 side = towardsUp ? across : -across;
  float other = towardsUp ? up : down;
  float edgeLuma = (m + other) * 0.5, threshold = abs(other - m) * 0.25;
  // Follow the pair of rows along the edge until they no longer look like it.
  float toBack = 0.0, toAhead = 0.0, dBack = 0.0, dAhead = 0.0;
  bool backDone = false, aheadDone = false;
  for (int i = 0; i < kSteps; ++i) {
    if (!backDone) {
      toBack += kStride[i];
      ivec2 p = at - along * int(toBack);
      dBack = (Luma(p) + Luma(p + side)) * 0.5 - edgeLuma;
      backDone = abs(dBack) >= threshold;
    }
    if (!aheadDone) {
      toAhead += kStride[i];
      ivec2 p = at + along * int(toAhead);
      dAhead = (Luma(p) + Luma(p + side)) * 0.5 - edgeLuma;
      aheadDone = abs(dAhead) >= threshold;
    }
  }
  bool backNearer = toBack < toAhead;
  float nearEnd = backNearer ? dBack : dAhead;
  // The edge crosses this pixel only when, at its nearer end, the colour turns to this side's.
  bool crosses = (nearEnd < 0.0) != (m < edgeLuma);
  float offset = crosses ? 0.5 - min(toBack, toAhead) / (toBack + toAhead) : 0.0;
  // Thin lines and single pixels have no long edge: blend them by how much they stand out.
  float lone = smoothstep(0.0, 1.0, clamp(abs((n + s + e + w) * 0.25 - m) / (high - low), 0.0, 1.0));
  offset = max(offset, lone * lone * 0.5);
  fragColor = vec4(mix(centre.rgb, Pixel(at + side), offset), centre.a);
}
)";

}  // namespace engine::shaders
