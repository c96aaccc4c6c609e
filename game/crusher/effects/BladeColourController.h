#pragma once
// BladeColourController: tints the saw blades and starts their smoke while the grinding area on the
// same object works on a block at or above the crusher's level, and brings the colours back (and
// stops the smoke) colourTransitionCooldown seconds after that work ends. A watch routine checks the
// restore time every 0.08 s while the component is enabled. Once a restore has started, no further
// restore is scheduled until the next end notification, so a later tint stays until its own end.

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/framework/TweenTransitionData.h"

class ItemInteractionArea;

class BladeColourController : public Behaviour {
 public:
  static constexpr float kNoRestoreScheduled = std::numeric_limits<float>::max();
  static constexpr float kRestoreWatchInterval = 0.08f;

  // ---- scene settings ----
  std::vector<Ref<Renderer>> bladeRenderers;
  float colourTransitionCooldown = 1.0f;
  TweenTransitionData<Color> colourTransitionData;  // endValue: the tint
  Ref<ParticleSystem> smokePs;

  // Game time after which the colours go back; kNoRestoreScheduled while none is due.
  float DisableTime() const { return disableTime; }
  const std::vector<std::vector<std::shared_ptr<Material>>>& BladeMaterials() const { return bladeMaterials; }
  const std::vector<std::vector<Color>>& InitialColours() const { return initialColours; }

 protected:
  // The first enable gathers the blades' own materials and their colours; every enable subscribes
  // to the area and starts the restore watch, every disable unsubscribes.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tint();
  void ScheduleRestore();
  void Restore();
  Routine RestoreWatchRoutine();

  Ref<ItemInteractionArea> linkedInteractionArea;
  std::vector<std::vector<std::shared_ptr<Material>>> bladeMaterials;
  std::vector<std::vector<Color>> initialColours;
  Sequence colourChangeTween;
  float disableTime = kNoRestoreScheduled;
  bool gathered_ = false;
};
