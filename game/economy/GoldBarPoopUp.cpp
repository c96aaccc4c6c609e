#include "game/economy/GoldBarPoopUp.h"

#include "engine/ui/CanvasGroup.h"
#include "game/framework/Yield_Utilities.h"

using Ovek_Framework::Yield_Utilities;

void GoldBarPoopUp::Open() {
  if (_canvasGroup) StartRoutine(Fade());
}

Routine GoldBarPoopUp::Fade() {
  // The group is read back every step, so two fades at once both move the same alpha.
  CanvasGroup* group = _canvasGroup.get();
  if (!group) co_return;
  group->SetAlpha(0.0f);
  while ((group = _canvasGroup.get()) && group->alpha() < 1.0f) {
    group->SetAlpha(group->alpha() + 0.02f);
    co_await Yield_Utilities::FixedUpdate();
  }
  if (!(group = _canvasGroup.get())) co_return;
  group->SetAlpha(1.0f);
  co_await Yield_Utilities::Get(2.5f);
  while ((group = _canvasGroup.get()) && group->alpha() > 0.0f) {
    group->SetAlpha(group->alpha() - 0.02f);
    co_await Yield_Utilities::FixedUpdate();
  }
}
