#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace shaders {
// Instanced meshes: lit, unlit, crack and track looks, shadowed by the directional light.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, into the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// UI: rectangles, rounded rectangles, circles and rings by distance field, and distance-field text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders
