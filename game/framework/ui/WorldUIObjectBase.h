#pragma once
// WorldUIObjectBase: a UI element on a screen-space canvas that can be placed over a point of the
// 3D world, projected through the main camera.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Camera;
class RectTransform;

namespace Ovek_Framework {

class WorldUIObjectBase : public Behaviour {
 public:
  Vector2 worldPositionOffset;  // screen offset added to the projected point

  // Puts the element at the screen point of `worldPosition` plus the offset. Without a main camera
  // there is no screen point, and the element stays where it is.
  void SetPosition(const Vector3& worldPosition);
  void SetWorldPositionOffset(const Vector2& offset) { worldPositionOffset = offset; }
  // The scale it was created with when true, zero when false.
  void ToggleSelfScale(bool value);

 protected:
  void OnCreate() override;

  Ref<RectTransform> rt;
  Ref<Camera> mainCamera;
  Vector3 initialScale = Vector3::one;
};

}  // namespace Ovek_Framework
