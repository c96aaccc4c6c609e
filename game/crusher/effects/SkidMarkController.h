#pragma once
// SkidMarkController: shows the skid marks while a short ray down from rayOrigin touches the ground
// and hides them while it does not, switching them only when the contact changes. It starts as if
// grounded, so a controller that starts in the air hides its marks on its first frame.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

class SkidMarkController : public Behaviour {
 public:
  // ---- scene settings ----
  Ref<Transform> rayOrigin;
  float rayLength = 0.1f;
  LayerMask groundLayer;
  std::vector<Ref<GameObject>> skidMarks;

 protected:
  void OnUpdate() override;

 private:
  bool previousFrameState = true;
};
