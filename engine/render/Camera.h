#pragma once
// Camera: a view of the scene. The camera looks down its transform's +Z with +Y up (the engine's
// left-handed frame); the renderer draws with projectionMatrix() * worldToCameraMatrix(), and every
// conversion below goes through those two matrices, so picking matches what is drawn.
//
// Spaces: viewport (0, 0) is the bottom-left and (1, 1) the top-right of the picture; screen points
// are viewport points times the pixel size. In the Vector3 forms, z is the distance in front of the
// camera along its view axis in world units (negative behind it).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  static constexpr int kDefaultPixelWidth = 1080;
  static constexpr int kDefaultPixelHeight = 1920;
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first live camera whose object is tagged "MainCamera", else the first live camera, else
  // null (on the running engine).
  static Camera* main();

  // ---- projection ----
  // Vertical field of view in degrees, kept within (0, 180).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the view height in world units when orthographic.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);

  // ---- picture ----
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // Cameras draw in increasing depth order.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit i set: objects on layer i are drawn.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // Size of the picture in pixels (the window sets it; 1080 x 1920 portrait until then). Sizes
  // below one pixel count as one.
  void SetPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const {
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
  }

  // ---- matrices ----
  // The inverse of the camera's position and rotation (its scale is ignored).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // ---- conversions ----
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at viewport (x, y) lying z in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  // The view-space point at viewport (x, y) and view depth z.
  Vector3 ViewportToView(float x, float y, float z) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  float depth_ = 0.0f;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  int pixelWidth_ = kDefaultPixelWidth;
  int pixelHeight_ = kDefaultPixelHeight;
  bool pixelSizeSet_ = false;  // set on this camera, not taken from the screen
};
