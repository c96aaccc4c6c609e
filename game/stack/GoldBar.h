#pragma once
// GoldBar: a gold bar hidden in a block, marked by a light beam. Launching it (when its block is
// destroyed) flies the model up to the camera, gives the player one gold item through the bar's own
// StackItem, and raises PickUpped. A bar launches once in its life, even when pooled again.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class Camera;
class InteractableItemBase;
class ParticleSystem;
class StackItem;

class GoldBar : public Behaviour {
 public:
  // Raised when the bar is collected; owners combine their handlers into it directly.
  Multicast<> PickUpped;

  // ---- scene settings ----
  Vector3 positionOffset;        // added to the generation position
  Vector3 cameraPosition;        // model's local position under the camera after the first leg
  Vector3 cameraRotation;        // model's local Euler angles there
  Vector3 cameraPositionOffset;  // extra local shift of the second leg
  Ref<ParticleSystem> beamPS;
  float cameraTransitionDelay = 0.0f;
  float cameraTransitionDuration = 0.0f;
  float cameraOffsetDelay = 0.0f;
  float cameraOffsetDuration = 0.0f;
  Ref<StackItem> _stackItem;  // the bar's gold item
  Ref<Transform> _model;      // the visible bar

  int32_t rewardValue = 1;

  void Launch();
  // Launch, shaped as a handler of a block's destroyed notification.
  void GetStackItem(InteractableItemBase* itemBase);
  // True plays the beam; false stops and clears it.
  void ToggleBeamVFX(bool value);
  void SetPosition(const Vector3& value);
  void SetRewardValue(int32_t value) { rewardValue = value; }
  // Detaches the bar to the scene root with identity local rotation. A launched bar stays launched.
  void ResetSelf();
  bool IsLaunched() const { return _isLaunch; }

 protected:
  void OnStart() override;

 private:
  Ref<Camera> _camera;
  bool _isLaunch = false;
};
