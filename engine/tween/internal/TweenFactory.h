#pragma once
// Making value tweens on the running engine's TweenManager, shared by the generic tweens and the
// shortcuts.

#include "engine/tween/internal/TweenAccess.h"
#include "engine/tween/internal/TweenerCore.h"

class TweenManager;

TweenManager& CurrentTweenManager();
// The running engine's manager if it has one (never makes one).
TweenManager* ExistingTweenManager();

// A tween from `access` toward `endInput`; a duration that is negative or not finite counts as 0.
TweenerCore& MakeTweener(TweenAccess access, const Vector4& endInput, float duration);
