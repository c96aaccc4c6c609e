/*
 * Converts points between world, viewport and screen space, and lists the camera in the
 * RenderRegistry while it is enabled. Forward conversions apply the view matrix and then the
 * projection; the reverse ones go through ViewportToView, which inverts the projection, and then
 * cameraToWorldMatrix(). The screen forms only scale the viewport forms by the pixel size.
 * Matrices are rebuilt on each call from the transform and the current settings, so the setters
 * have no cache to invalidate.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace {
constexpr float kMinNear = 0.01f;
constexpr float kMinDepthRange = 0.01f;
}  // namespace

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  RenderRegistry* registry = engine->FindSystem<RenderRegistry>();
  return registry ? registry->mainCamera() : nullptr;
}

void Camera::OnEnable() { engine().System<RenderRegistry>().Add(*this); }

void Camera::OnDisable() { engine().System<RenderRegistry>().Remove(*this); }

// ---- settings ----

void Camera::SetFieldOfView(float degrees) {
  // std::clamp would let a NaN through, and it would then spread into every projection; the
  // previous angle stays instead.
  if (std::isnan(degrees)) return;
  fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
  if (std::isnan(distance)) return;
  near_ = std::max(distance, kMinNear);
}

void Camera::SetFarClipPlane(float distance) {
  if (std::isnan(distance)) return;
  // Stored as given, even when nearer than the near plane: projectionMatrix() raises it at use, so
  // the two planes can be set in either order.
  far_ = distance;
}

void Camera::SetOrthographicSize(float size) {
  if (std::isnan(size)) return;
  orthographicSize_ = std::max(size, 1e-4f);
}

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel each way keeps aspect() and ScreenToViewportPoint() from dividing by zero.
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
  pixelSizeSet_ = true;
}

// ---- matrices ----

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::WorldToView(transform().position(), transform().rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps this the inverse of worldToCameraMatrix() and view depths in world units,
  // even under a scaled transform.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::projectionMatrix() const {
  // A far plane at or before the near one would collapse the depth range.
  const float zFar = std::max(far_, near_ + kMinDepthRange);
  if (orthographic_) {
    // The size fixes the height and the width follows: size 5 at 1080 x 1920 gives an aspect of
    // 0.5625 and a half width of 2.8125.
    const float halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_,
                            zFar);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, zFar);
}

// ---- conversions ----

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A point in the camera's own plane has no image; keep the result finite (far off screen).
  float w = clip.w;
  if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
  // Maps -1..1 to 0..1, so a clip x of 0 lands at 0.5. The z returned is the view depth, not the
  // projected one, which lets ViewportToWorldPoint() take the result back.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToView(float x, float y, float z) const {
  // Unproject the viewport point on the near and far planes, then walk that line to depth z.
  const Matrix4x4 inverse = projectionMatrix().inverse();
  const float ndcX = x * 2.0f - 1.0f, ndcY = y * 2.0f - 1.0f;
  const Vector3 nearPoint = inverse.MultiplyPoint({ndcX, ndcY, -1.0f});
  const Vector3 farPoint = inverse.MultiplyPoint({ndcX, ndcY, 1.0f});
  // Depths outside the clip range give t below 0 or above 1, hence the unclamped blend. The same
  // line works for perspective and orthographic projections.
  const float t = (z - nearPoint.z) / (farPoint.z - nearPoint.z);
  return Vector3::LerpUnclamped(nearPoint, farPoint, t);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToView(viewport.x, viewport.y, viewport.z));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_),
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth_),
          viewport.y * static_cast<float>(pixelHeight_), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Vector3 nearPoint = ViewportToView(viewport.x, viewport.y, near_);
  const Vector3 farPoint = ViewportToView(viewport.x, viewport.y, near_ + 1.0f);
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  // The origin is a point and takes the camera's translation; the difference of two points is a
  // direction and must not.
  return Ray(toWorld.MultiplyPoint3x4(nearPoint), toWorld.MultiplyVector(farPoint - nearPoint));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 viewport = ScreenToViewportPoint(Vector3(screen));
  return ViewportPointToRay(viewport.xy());
}
