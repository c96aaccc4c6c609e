#pragma once
// CashPopup: a pooled popup shown over the world point where money was earned; Launch flies it to
// its target and puts it back into the pool (inactive) when it arrives.

#include "engine/core/Ref.h"
#include "game/framework/ui/WorldUIObjectBase.h"

class RectTransform;

class CashPopup : public Ovek_Framework::WorldUIObjectBase {
 public:
  float transitionDuration = 0.75f;  // seconds
  Ref<RectTransform> target;

  void InitializeTarget(RectTransform* value) { target = value; }
  // Without a target there is nowhere to fly: the popup goes back to the pool at once.
  void Launch();
};
