#pragma once
// GoldBarPoopUp: a notice that fades in, stays 2.5 s and fades out when a gold bar is collected.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CanvasGroup;

class GoldBarPoopUp : public Behaviour {
 public:
  Ref<CanvasGroup> _canvasGroup;  // its alpha shows the notice (scene setting)

  // The first live one created; none when there is none.
  static GoldBarPoopUp* Get() { return _instance.get(); }

  // Starts a fade; one started during another drives the same alpha alongside it.
  void Open();

 protected:
  void OnCreate() override {
    if (!_instance) _instance = this;
  }

 private:
  // Steps of 0.02 alpha, one per physics step.
  Routine Fade();
  static inline Ref<GoldBarPoopUp> _instance;
};
