/*
 * Holds the GLSL as raw strings in vertex and fragment pairs. Locations, uniform names and
 * varyings form a contract: locations must agree with the vertex arrays set up in C++, uniform
 * names with the strings passed to GlProgram::Set, and the varyings of a pair with each other.
 * Flat varyings carry values that belong to a whole instance or shape and must not be
 * interpolated.
 */
#include "engine/platform/Shaders.h"

namespace shaders {

// Inputs named with i hold one instance's data; the model matrix arrives as four columns because
// one location holds at most a vec4. The sign of det undoes the flip a mirror causes: for scale
// (-1, 1, 1) the cofactor matrix turns normal (0, 1, 0) into (0, -1, 0), det is -1, and the
// product is (0, 1, 0) again. The normal offset goes into the shadow position only, so the drawn
// geometry does not move.
const char* const kMeshVertex = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 iUvTransform;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vParams;
flat out vec4 vUvTransform;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix is the inverse transpose times the determinant: right for normals under
  // any scale, and cheap. A mirroring transform has a negative determinant.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cofactor[0]);
  vec3 normal = normalize(cofactor * aNormal) * (det < 0.0 ? -1.0 : 1.0);

  vWorldPosition = world.xyz;
  vNormal = normal;
  vUv = aUv;
  vShadowPosition = uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0);
  vColor = iColor;
  vEmission = iEmission;
  vParams = iParams;
  vUvTransform = iUvTransform;
  gl_Position = uViewProjection * world;
}
)GLSL";

// Each kind except 1 goes through the lighting. For kind 2, vParams.x raises both the share of
// borders shown and their width, from 0.025 at 0 to 0.06 at 1; cracks stay opaque on a transparent
// base. Kind 3 darkens the first half of each quarter of v to 0.55. ShadowAt returns 1 outside the
// map, so what it does not cover counts as lit. vEmission.a above 0.5 makes an instance receive
// shadows, while its rgb is added after lighting. Back faces flip their normal, so both sides are
// shaded.
const char* const kMeshFragment = R"GLSL(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vParams;
flat in vec4 vUvTransform;

uniform int uKind;             // 0 lit, 1 unlit, 2 crack, 3 track
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uShadowMode;       // 0 none, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;    // 1 / shadow map size

out vec4 fragColor;

float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

vec2 Hash2(vec2 p) {
  return vec2(Hash(p), Hash(p + vec2(17.1, 31.7)));
}

// Distance to the nearest Voronoi cell border and a random value of that border, in [0, 1).
vec2 CrackBorder(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  vec2 nearestCell = vec2(0.0);
  vec2 nearest = vec2(0.0);
  float best = 8.0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      vec2 g = vec2(float(i), float(j));
      vec2 r = g + Hash2(cell + g) - f;
      float d = dot(r, r);
      if (d < best) { best = d; nearest = r; nearestCell = g; }
    }
  }
  float border = 8.0;
  vec2 borderCell = nearestCell;
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      vec2 g = nearestCell + vec2(float(i), float(j));
      vec2 r = g + Hash2(cell + g) - f;
      vec2 d = r - nearest;
      if (dot(d, d) > 1e-5) {
        float distance = dot(0.5 * (nearest + r), normalize(d));
        if (distance < border) { border = distance; borderCell = g; }
      }
    }
  }
  // The same value on both sides: a function of the unordered pair of cells.
  vec2 a = cell + nearestCell;
  vec2 b = cell + borderCell;
  return vec2(border, Hash(a + b + vec2(0.618, 0.382)));
}

float ShadowAt(vec4 shadowPosition) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  if (uShadowMode == 1) return texture(uShadowMap, p);
  // Each tap compares 2x2 texels with bilinear weights; nine of them give a soft edge.
  float sum = 0.0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * uShadowTexel * 1.25, p.z));
    }
  }
  return sum / 9.0;
}

void main() {
  vec4 base = vColor;
  if (uKind == 2) {
    vec2 border = CrackBorder(vUv * vUvTransform.xy + vUvTransform.zw);
    float threshold = clamp(vParams.x, 0.0, 1.0);
    float width = 0.025 + 0.035 * threshold;
    float aa = max(fwidth(border.x), 1e-4);
    float line = 1.0 - smoothstep(width - aa, width + aa, border.x);
    float crack = border.y < threshold ? line : 0.0;
    base = vec4(mix(base.rgb, base.rgb * 0.18, crack), max(base.a, crack));
  } else if (uKind == 3) {
    float v = vUv.y * vUvTransform.y + vUvTransform.w;
    float stripe = fract(v * 4.0);
    float aa = max(fwidth(v * 4.0), 1e-4);
    float band = smoothstep(0.5 - aa, 0.5 + aa, stripe) * (1.0 - smoothstep(1.0 - aa, 1.0, stripe));
    base.rgb *= mix(0.55, 1.0, band);
  }

  vec3 color;
  if (uKind == 1) {
    color = base.rgb;
  } else {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float shadow = vEmission.a > 0.5 ? ShadowAt(vShadowPosition) : 1.0;
    float diffuse = max(dot(n, toLight), 0.0) * shadow;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.15 * shadow;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular +
            (ambient + base.rgb) * rim;
  }
  fragColor = vec4(color + vEmission.rgb, base.a);
}
)GLSL";

// Reads the same locations as the mesh shader, 0 and 3 to 6, so one instance layout serves both
// passes. The normal offset is absent because it belongs to the lookup. Both programs need the
// same uShadowMatrix, or the compared depths would not correspond.
const char* const kShadowVertex = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uShadowMatrix;
void main() {
  gl_Position = uShadowMatrix * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)GLSL";

// Depth is written from gl_Position without any help from main, so no output is declared.
const char* const kShadowFragment = R"GLSL(#version 330 core
void main() {}
)GLSL";

// gl_VertexID 0 to 3 becomes (-1, -1), (1, -1), (-1, 1), (1, 1), which is strip order, so each
// instance must be drawn with exactly four vertices. Corners are scaled by half the size: size 2
// reaches 1 to either side of the centre, giving a quad 2 wide.
const char* const kParticleVertex = R"GLSL(#version 330 core
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 world = iPositionSize.xyz +
               (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * iPositionSize.w);
  vCorner = corner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)GLSL";

// r is 1 on the circle touching the quad's sides and about 1.41 at its corners, where alpha falls
// to 0. The soft rim follows the pixel size: when r changes by 0.1 per pixel, it runs from 0.85 to
// 1. The 1e-4 floor keeps the two smoothstep edges apart, as equal edges are undefined.
const char* const kParticleFragment = R"GLSL(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float aa = max(fwidth(r), 1e-4);
  float alpha = vColor.a * (1.0 - smoothstep(1.0 - aa * 1.5, 1.0, r));
  if (alpha <= 0.003) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)GLSL";

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. A flat
// output takes its value from a single vertex of the triangle, so all vertices of a shape must
// carry the same aShape and aFill.
const char* const kUiVertex = R"GLSL(#version 330 core
layout(location = 0) in vec2 aPosition;  // screen pixels, y up
layout(location = 1) in vec2 aLocal;     // text: atlas uv; shapes: canvas units from the shape centre
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;     // mode, half width, half height, corner radius or ring share
layout(location = 4) in vec4 aFill;      // radial fill: on, start angle, signed sweep (radians)
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Mode 4 samples the atlas; the others measure distance in canvas units, and fwidth turns that
// into an edge about a pixel wide. Mode 0 skips the smoothing, so its edge is that of the
// geometry. A ring of radius 10 and share 0.4 has a band of 2, which makes d negative between
// radius 6 and 10. Corner radii are capped at the smaller half size, so a large one gives a pill
// shape. A negative sweep mirrors the angle, so the mod test serves both directions.
const char* const kUiFragment = R"GLSL(#version 330 core
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;

const float TAU = 6.28318531;

// Signed distance to the shape's outline (negative inside). Modes: 0 rectangle, 1 rounded
// rectangle, 2 circle (an ellipse in a stretched rectangle), 3 ring.
float ShapeDistance(int mode, vec2 p, vec2 halfSize) {
  if (mode == 2 || mode == 3) {
    float radius = min(halfSize.x, halfSize.y);
    float d = (length(p / max(halfSize, vec2(1e-4))) - 1.0) * radius;
    if (mode == 3) {
      float band = 0.5 * clamp(vShape.w, 0.0, 1.0) * radius;
      d = abs(d + band) - band;
    }
    return d;
  }
  float r = mode == 1 ? min(vShape.w, min(halfSize.x, halfSize.y)) : 0.0;
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// 1 inside the drawn arc of a radial fill.
float RadialFill(vec2 p) {
  if (vFill.x < 0.5) return 1.0;
  float sweep = vFill.z;
  float angle = atan(p.y, p.x) - vFill.y;
  if (sweep < 0.0) angle = -angle;
  return mod(angle, TAU) <= abs(sweep) ? 1.0 : 0.0;
}

void main() {
  int mode = int(vShape.x + 0.5);
  float coverage;
  if (mode == 4) {
    // Text: the atlas holds distance fields, 0.5 on the outline.
    float d = texture(uAtlas, vLocal).r;
    float aa = max(fwidth(d) * 0.75, 1e-3);
    coverage = smoothstep(0.5 - aa, 0.5 + aa, d);
  } else {
    float d = ShapeDistance(mode, vLocal, vShape.yz);
    float aa = max(fwidth(d), 1e-4);
    coverage = (mode == 0 ? 1.0 : 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d)) * RadialFill(vLocal);
  }
  float a = vColor.a * coverage;
  if (a <= 0.002) discard;
  fragColor = vec4(vColor.rgb, a);
}
)GLSL";

}  // namespace shaders
