/*
 * Fades the blade materials between their recorded colours and a tint, driven by the grinding
 * area's notifications. A start notification tints at once, while an end notification only sets a
 * time. The watch routine compares that time with the game clock and starts the restore once it
 * has passed. Both fades walk the material lists gathered on the first enable.
 */
#include "game/crusher/effects/BladeColourController.h"

#include "engine/core/Time.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/framework/Yield_Utilities.h"

using Ovek_Framework::Yield_Utilities;

void BladeColourController::OnEnable() {
  linkedInteractionArea = GetComponent<ItemInteractionArea>();
  // Gathered once: a second gathering would record colours that may be tinted by then, and
  // restoring to those would keep the blades tinted.
  if (!gathered_) {
    gathered_ = true;
    for (const Ref<Renderer>& ref : bladeRenderers) {
      Renderer* renderer = ref.get();
      // A missing renderer adds no entry to either list, so bladeMaterials and initialColours stay
      // parallel to each other but may not line up with bladeRenderers.
      if (!renderer) continue;
      std::vector<std::shared_ptr<Material>> materials = renderer->materials();
      std::vector<Color> colours;
      colours.reserve(materials.size());
      for (const auto& material : materials) colours.push_back(material->color());
      bladeMaterials.push_back(std::move(materials));
      initialColours.push_back(std::move(colours));
    }
  }
  // The subscriptions made here are paired with those removed in OnDisable, so enabling again does
  // not register the handlers twice.
  if (ItemInteractionArea* area = linkedInteractionArea.get()) {
    area->OnInsufficientLevelInteractionStarted.Subscribe(this, &BladeColourController::Tint);
    area->OnInsufficientLevelInteractionEnded.Subscribe(this, &BladeColourController::ScheduleRestore);
  }
  StartRoutine(RestoreWatchRoutine());
}

void BladeColourController::OnDisable() {
  if (ItemInteractionArea* area = linkedInteractionArea.get()) {
    area->OnInsufficientLevelInteractionStarted.Unsubscribe(this, &BladeColourController::Tint);
    area->OnInsufficientLevelInteractionEnded.Unsubscribe(this, &BladeColourController::ScheduleRestore);
  }
}

void BladeColourController::Tint() {
  colourChangeTween.Kill();
  const Color tint = colourTransitionData.endValue;
  const float duration = colourTransitionData.transitionDuration;
  Ref<ParticleSystem> smoke = smokePs;
  colourChangeTween = Tweens::Sequence()
                          .AppendCallback([this, tint, duration, smoke] {
                            for (const auto& materials : bladeMaterials) {
                              for (const auto& material : materials) {
                                // There is one tween per material, started when the sequence
                                // reaches the callback. The smoke is started by these tweens, so
                                // with no blade materials there is no smoke either.
                                DoColor(material, tint, duration).OnStart([smoke] {
                                  if (ParticleSystem* ps = smoke.get()) ps->Play();
                                });
                              }
                            }
                          })
                          .SetTarget(*this);
}

// Each end notification overwrites the time and so pushes the restore back. With a cooldown of 1
// s, ends at 10.0 and 10.6 leave 11.6 as the restore time.
void BladeColourController::ScheduleRestore() { disableTime = Time::time() + colourTransitionCooldown; }

void BladeColourController::Restore() {
  colourChangeTween.Kill();
  const float duration = colourTransitionData.transitionDuration;
  Ref<ParticleSystem> smoke = smokePs;
  colourChangeTween = Tweens::Sequence()
                          .AppendCallback([this, duration, smoke] {
                            for (size_t r = 0; r < bladeMaterials.size(); ++r) {
                              for (size_t m = 0; m < bladeMaterials[r].size(); ++m) {
                                // Uses the same r and m in both lists, which relies on the colours
                                // having been recorded in the order of the materials.
                                DoColor(bladeMaterials[r][m], initialColours[r][m], duration).OnStart([smoke] {
                                  if (ParticleSystem* ps = smoke.get()) ps->Stop();
                                });
                              }
                            }
                          })
                          .SetTarget(*this);
}

Routine BladeColourController::RestoreWatchRoutine() {
  for (;;) {
    // While nothing is scheduled the time is the largest float, which the clock does not pass, so
    // no separate flag is needed.
    if (Time::time() > disableTime) {
      // Cleared before restoring; otherwise every later check would start the restore again.
      disableTime = kNoRestoreScheduled;
      Restore();
    }
    co_await Yield_Utilities::Get(kRestoreWatchInterval);
  }
}
