#pragma once
// CursorHandController: the tutorial hand on the UI canvas. It taps endlessly from creation on
// (turning between its rest and tap rotations) and is visible only while its scale is one: Appear
// shows it over a button and hides it again after a delay.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/TweenTransitionData.h"

class RectTransform;

class CursorHandController : public Behaviour {
 public:
  // ---- scene setting ----
  // startValue, endValue: rest and tap rotations (world Euler degrees); transitionDuration: one turn.
  TweenTransitionData<Vector3> rotationTransitionData;

  // From the hand's pivot down to its fingertip: (0, -height of its rect, 0).
  Vector3 FingerOffset() const;
  void SetTutorialHandPosition(const Vector3& position, const Vector3& offset);
  void ResetTutorialHandPosition();
  // Shows the hand and, unless disableDelay is 0, hides it disableDelay seconds later.
  void Appear(float disableDelay);
  void ToggleCursorHand(bool value);
  bool IsShown() const;

 protected:
  void OnCreate() override;
  // Kills every running tween of the game, not only the hand's.
  void OnDestroy() override;

 private:
  Routine AppearRoutine(float disableDelay);

  Ref<RectTransform> rt;
  Vector3 initialFingerPosition;
};
