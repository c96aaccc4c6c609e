#pragma once
// ShadowFit: the directional light's view-projection for the shadow map. The map covers a sphere
// around the first `distance` units of the camera's view, so its size stays the same however the
// camera turns, and the sphere's centre snaps to whole shadow texels, so the shadow edges do not
// crawl while the camera moves. Casters up to `casterMargin` units beyond the sphere towards the
// light still cast into it.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

class Camera;

struct ShadowFitSettings {
  float distance = 45.0f;
  float casterMargin = 60.0f;
  int resolution = 1024;
};

struct ShadowFitResult {
  Matrix4x4 viewProjection;  // world -> light clip space
  float texelWorldSize = 0;  // world units per shadow texel
};

ShadowFitResult FitShadow(const Camera& camera, const Vector3& lightDirection,
                          const ShadowFitSettings& settings);
