#pragma once
// TweenTransitionData<T>: start and end values and a duration, set in the scene to configure a tween.

template <class T>
struct TweenTransitionData {
  T startValue{};
  T endValue{};
  float transitionDuration = 0.0f;  // seconds
};
