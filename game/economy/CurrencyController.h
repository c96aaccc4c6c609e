#pragma once
// CurrencyController: shows cash popups where money was earned; they fly to _popupTarget.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class RectTransform;

class CurrencyController : public Behaviour {
 public:
  Ref<RectTransform> _popupTarget;  // scene setting

  // The first live one created; none when there is none.
  static CurrencyController* Get() { return _instance.get(); }

  // Takes a popup from the general pool, puts it over `originPosition` and launches it. With the
  // pool exhausted there is no popup to show, and none is shown.
  void GenerateAcceptPopup(const Vector3& originPosition);

 protected:
  void OnCreate() override {
    if (!_instance) _instance = this;
  }

 private:
  static inline Ref<CurrencyController> _instance;
};
