#pragma once
// DirectionArrow: the arrow that rides with the player's car (through the ObjectFollow on its
// object) and turns to point at a target anywhere in the level. Every frame while it has a target,
// shown or not, it takes the heading and, once within proximityDisableThreshold of the target
// horizontally, hides itself and raises Disabled — again on every such frame, since the target is
// kept. The arrow is shown exactly when its renderer is enabled.

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/framework/Singleton.h"

class Renderer;
namespace Ovek_Framework {
class ObjectFollow;
}

class DirectionArrow : public Ovek_Framework::Singleton<DirectionArrow> {
 public:
  // The log line of a new target, followed by the target's text form.
  static constexpr const char* kPointTargetLogPrefix = "??????? ????";

  // Raised when the arrow hides itself near its target; listeners add themselves.
  Multicast<> Disabled;

  // ---- scene settings ----
  Ref<Transform> arrowOwner;        // the active car
  Vector3 rotationCorrection;       // Euler degrees subtracted from the computed heading
  float proximityDisableThreshold = 1.0f;
  bool _isBonusLevel = false;       // ToggleSelf never shows the arrow on the bonus level

  bool IsArrowActive() const;
  Transform* PointingTarget() const { return pointingTarget.get(); }

  void SetArrowOwner(Transform* target);
  void SetPointTarget(Transform* target);
  // Shows the arrow for true (never on the bonus level), hides it for false.
  void ToggleSelf(bool value);
  // Shows or hides the arrow whatever the level.
  void DisableArrow(bool value);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetShown(bool value);

  Ref<Transform> pointingTarget;
  Ref<Renderer> arrowRenderer;
  Ref<Ovek_Framework::ObjectFollow> objectFollow;
};
