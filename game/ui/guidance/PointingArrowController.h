#pragma once
// PointingArrowController: the marker arrow placed over a world point (a gold bar). EnableArrow shows
// it there and bobs its pivot between its height at that moment and pointTransitionData.endValue,
// endlessly; DisableArrow stops the bob and puts the pivot back, leaving the arrow visible until
// ToggleSelf(false).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/Singleton.h"
#include "game/framework/TweenTransitionData.h"

class Renderer;

class PointingArrowController : public Ovek_Framework::Singleton<PointingArrowController> {
 public:
  // ---- scene settings ----
  Ref<Transform> arrowPivot;
  // endValue: the pivot's local height at the top of the bob; transitionDuration: one move.
  TweenTransitionData<float> pointTransitionData;

  // Shows the arrow; a point other than zero also moves the arrow there first.
  void EnableArrow(const Vector3& worldPointPosition);
  void DisableArrow();
  void ToggleSelf(bool value);
  bool IsArrowActive() const;

 protected:
  void OnCreate() override;

 private:
  Tween bobTween;
  Vector3 initialPosition;
  Ref<Renderer> arrowRenderer;
};
