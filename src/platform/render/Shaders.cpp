/*
 * Holds the GLSL source for 3D surfaces and for the UI, and builds the fragment shader for a
 * requested look. The vertex sources are complete; the fragment sources lack their version line
 * and pick code with #if. MeshFragment and UIFragment put that line and the macro values in front,
 * so a look is fixed when its shader is compiled. The outputs of a vertex source must match the
 * inputs of its fragment source.
 */
#include "platform/render/Shaders.h"

#include <string>

namespace velmora::render::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Lit surfaces turn the normal towards the eye, so both sides are shaded, with brightness between
// 0.5 and 1. The plane has 10 dots per world unit; its alpha factor is 0.35 between dots, 1 on a
// dot and 0.35 + 0.65 * 0.6 = 0.74 between dots in full glow. A zero uMonumentPosition means no
// glow. The local `dot` hides the built-in function, so the lit block has to come first.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uPicture;
uniform vec4 uMonumentPosition;
uniform vec3 uEye;
out vec4 fragColour;
void main() {
  vec4 colour = uColour;
#if TEXTURED
  colour *= texture(uPicture, vUv);
#endif
#if LIT
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = normalize(vec3(0.35, 1.0, -0.45));
  float diffuse = max(dot(n, light), 0.0);
  colour.rgb *= 0.5 + 0.5 * diffuse;
#endif
#if PLANE
  // A dotted plane whose dots brighten around the monument being placed.
  vec2 cell = fract(vWorld.xz * 10.0) - 0.5;
  float dot = 1.0 - smoothstep(0.12, 0.2, length(cell));
  float glow = 0.0;
  if (length(uMonumentPosition.xyz) > 0.0)
    glow = 1.0 - smoothstep(0.3, 1.2, distance(vWorld.xz, uMonumentPosition.xz));
  colour.a *= 0.35 + 0.65 * max(dot, glow * 0.6);
  colour.rgb = mix(colour.rgb, vec3(1.0), glow * 0.5);
#endif
  fragColour = colour;
}
)";

std::string MeshFragment(const MeshVariant& variant) {
  // GLSL wants #version before anything else, and #if on an undefined macro is an error, so each
  // macro is written out even when it is 0.
  std::string source = "#version 330 core\n";
  source += variant.lit ? "#define LIT 1\n" : "#define LIT 0\n";
  source += variant.textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
  source += variant.plane ? "#define PLANE 1\n" : "#define PLANE 0\n";
  return source + kMeshFragment;
}

// Maps pixels to clip space: 0 becomes -1 and uScreen becomes +1, so y counts upwards from the
// bottom edge.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec4 aColour;
layout(location = 5) in float aSilhouette;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vBox;
out vec4 vColour;
flat out float vSilhouette;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vBox = aBox;
  vColour = aColour;
  vSilhouette = aSilhouette;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vBox holds the half size, corner radius and edge softness. Without softness the edge is one
// pixel wide: a distance of 0.25 outside gives coverage 0.25. Silhouettes return before the grey
// and effect steps, keeping just the picture's alpha.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vBox;
in vec4 vColour;
flat in float vSilhouette;
uniform sampler2D uPicture;
uniform float uGrey;
uniform int uColourMode;
uniform vec4 uEffectColour;
uniform float uEffectFactor;
out vec4 fragColour;
// How much of the pixel lies inside the rounded box (1 for shapes without one).
float BoxCoverage() {
  if (vBox.z <= 0.0 && vBox.w <= 0.0) return 1.0;
  vec2 q = abs(vLocal) - vBox.xy + vBox.z;
  float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
  if (vBox.w > 0.0) return 1.0 - smoothstep(-0.5 * vBox.w, 0.5 * vBox.w, distance);
  return clamp(0.5 - distance, 0.0, 1.0);
}
void main() {
#if TEXTURED
  vec4 picture = texture(uPicture, vUv);
#else
  vec4 picture = vec4(1.0);
#endif
  float coverage = BoxCoverage();
  if (vSilhouette > 0.5) {
    fragColour = vec4(vColour.rgb, vColour.a * picture.a * coverage);
    return;
  }
  vec4 colour = vColour * picture;
  float luminance = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
  colour.rgb = mix(colour.rgb, vec3(luminance), uGrey);
  vec3 effect = uEffectColour.rgb;
  if (uColourMode == 0) colour.rgb *= mix(vec3(1.0), effect, uEffectFactor);
  else if (uColourMode == 1) colour.rgb = mix(colour.rgb, effect, uEffectFactor);
  else if (uColourMode == 2) colour.rgb += effect * uEffectFactor;
  else if (uColourMode == 3) colour.rgb -= effect * uEffectFactor;
  fragColour = vec4(clamp(colour.rgb, 0.0, 1.0), colour.a * coverage);
}
)";

std::string UIFragment(bool textured) {
  return std::string("#version 330 core\n") + (textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n") +
         kUiFragment;
}

} // namespace velmora::render::shaders
