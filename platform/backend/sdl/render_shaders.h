#pragma once
// The GLSL of the renderer (OpenGL 3.3 core; nothing that OpenGL ES 3 lacks but the version line).

namespace engine::shaders {

// Attributes: 0 position, 1 normal, 2 texture coordinate, 3 colour.
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vShadowPosition = uShadowViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uLit;
uniform int uRoundDot;
uniform int uTextured;
uniform int uReceiveShadows;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowTexel;
uniform float uUnlitShadow;
out vec4 fragColor;

float Shadow(float slope) {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.5 + 3.0 * slope);
  // Four filtered taps, each comparing and blending a 2 x 2 texel square: soft edges without acne.
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel, p.z - bias));
  return lit * 0.25;
}

void main() {
  vec4 color = uColor * vColor;
  if (uTextured == 1) color *= texture(uTexture, vUv);
  if (uRoundDot == 1) color.a *= smoothstep(0.5, 0.38, length(vUv - vec2(0.5)));
  if (color.a <= 0.002) discard;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing, 0.0);
    float shadow = uReceiveShadows == 1 && diffuse > 0.0 ? Shadow(1.0 - clamp(facing, 0.0, 1.0)) : 1.0;
    color.rgb *= uAmbient + uLightColor * diffuse * shadow;
  } else if (uReceiveShadows == 1) {
    color.rgb *= mix(1.0, Shadow(0.0), uUnlitShadow);
  }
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

}  // namespace engine::shaders
