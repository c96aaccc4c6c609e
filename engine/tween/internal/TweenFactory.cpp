/*
 * Fetches the running engine's TweenManager and fills in a tweener taken from it, keeping the end
 * input raw until the tween settles its ends.
 */
#include "engine/tween/internal/TweenFactory.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

TweenManager& CurrentTweenManager() { return Engine::Current().System<TweenManager>(); }

TweenManager* ExistingTweenManager() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindSystem<TweenManager>() : nullptr;
}

TweenerCore& MakeTweener(TweenAccess access, const Vector4& endInput, float duration) {
  TweenerCore& core = CurrentTweenManager().NewTweener();
  core.access = std::move(access);
  core.endInput = endInput;
  // With 0 stored, TweenerCore::Render uses progress 1 instead of dividing.
  core.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0;
  return core;
}
