#pragma once
// CameraController: the game camera. Its ObjectFollow keeps it behind the active car; it can also
// fly to a point of interest (following off) or preview one and come back (following untouched).
// Re-parenting the camera or changing its children is reported as an error; the change stays.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "game/framework/Singleton.h"

class CameraController : public Ovek_Framework::Singleton<CameraController> {
 public:
  struct StateCameraPositionData {
    Vector3 cameraRotation;
    Vector3 defaultFollowOffset;
  };

  // The ObjectFollow on the camera object, found on creation.
  Ref<Ovek_Framework::ObjectFollow> objectFollow;
  // The follow offset the camera was created with.
  Vector3 currentDefaultFollowOffset;
  // Stopped when an upgrade area is entered or left; nothing starts it.
  Tween cameraFollowDistanceTween;
  int32_t currentStateDataIndex = 0;

  void SetFollowTarget(Transform* target);
  void ToggleFollow(bool value);
  // Stops following and flies to `target`'s position and rotation (the shortest way round).
  void MoveToPosition(Transform* target, float transitionDuration);
  // After startDelay flies to `target`, stays returnDelay seconds, then flies back to where the
  // camera was at this call. Following is left as it is.
  void PreviewPosition(Transform* target, float returnDelay, float transitionDuration, float startDelay);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;

 private:
  void OnUpgradeAreaInteracted(const std::any& arg);
};
