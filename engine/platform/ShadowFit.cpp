/*
 * Fits an orthographic light view around a bounding sphere of the nearer part of the camera's
 * view. The eight corners of that slice give a centre and a radius, the centre is snapped to the
 * texel grid in light space, and the eye is then moved back against the light direction to build
 * the view and projection.
 */
#include "engine/platform/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

ShadowFitResult FitShadow(const Camera& camera, const Vector3& lightDirection,
                          const ShadowFitSettings& settings) {
  const float nearZ = camera.nearClipPlane();
  const float farZ = std::max(nearZ + 0.01f, std::min(camera.farClipPlane(), settings.distance));
  Vector3 corners[8];
  int n = 0;
  for (float z : {nearZ, farZ}) {
    for (float y : {0.0f, 1.0f}) {
      for (float x : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, z});
    }
  }
  Vector3 centre = Vector3::zero;
  for (const Vector3& c : corners) centre += c;
  centre = centre / 8.0f;
  float radius = 0.0f;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
  // Rounded up so tiny changes in the fit do not rescale the map every frame.
  radius = std::ceil(std::max(radius, 0.5f) * 4.0f) / 4.0f;

  Vector3 dir = lightDirection.normalized();
  if (dir.sqrMagnitude() < 0.5f) dir = Vector3::down;
  const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward : Vector3::up;
  const Quaternion rotation = Quaternion::LookRotation(dir, up);

  // With radius 32 and resolution 1024 a texel is 0.0625 units, so a light-space x of 10.1 floors
  // to 10.0625. The snap is done in the light's own axes because the texel grid lies along them; z
  // stays as it is, since it only shifts depth.
  const float texel = 2.0f * radius / static_cast<float>(std::max(settings.resolution, 1));
  Vector3 local = Quaternion::Inverse(rotation) * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = rotation * local;

  const float back = radius + settings.casterMargin;
  const Matrix4x4 view = Matrix4x4::WorldToView(centre - dir * back, rotation);
  const Matrix4x4 projection =
      Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  return {projection * view, texel};
}
