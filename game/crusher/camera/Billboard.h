#pragma once
// Billboard: turns a world-space UI piece to face the main camera after all updates of the frame.
// _ignoreY keeps it upright (the look direction loses its height), _revertForward turns it round
// (for pieces whose front faces -Z).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Camera;

class Billboard : public Behaviour {
 public:
  // ---- scene settings ----
  bool _ignoreY = false;
  bool _revertForward = false;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  // The main camera, found on creation (or on a later frame when none was live yet).
  Ref<Camera> targetCamera;
};
