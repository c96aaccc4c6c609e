/*
 * Applies the crusher size and capacity stats to the cars and keeps the matching car shown. Start
 * gathers each car's components, subscribes to both stats and then requests a reload. A size
 * change picks the active car and points the camera and arrow at it, while a capacity change sets
 * the stack height on all cars, hidden ones included. The scene list and the gathered data share
 * one index, activeCrusherCarIndex.
 */
#include "game/crusher/cars/CarUpgradeController.h"

#include "engine/core/Transform.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/camera/CameraController.h"
#include "game/crusher/cars/CarRotationElementController.h"
#include "game/crusher/cars/CarUpgradeEffectsController.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/Math_Utilities.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/StackController.h"
#include "game/ui/guidance/DirectionArrow.h"

using Ovek_Framework::Math_Utilities;
using Ovek_Framework::ObjectFollow;

CarUpgradeController::UpgradableCarData::UpgradableCarData(GameObject* car) : carGO(car) {
  // An entry for a missing car keeps its component references empty, and the handlers check each
  // one before use.
  if (!car) return;
  stackController = car->GetComponent<StackController>();
  for (ItemInteractionArea* area : car->GetComponentsInChildren<ItemInteractionArea>(true)) {
    interactableAreas.emplace_back(area);
  }
  elementRotationController = car->GetComponent<CarRotationElementController>();
  upgradeEffectController = car->GetComponent<CarUpgradeEffectsController>();
  maxPopupController = car->GetComponent<CarMaxPopupController>();
}

void CarUpgradeController::OnStart() {
  crusherCarsData.clear();
  // Missing cars get an entry too; skipping them would shift the later ones, and
  // activeCrusherCarIndex would then name different cars in the two lists.
  for (const Ref<GameObject>& car : crusherCars) crusherCarsData.emplace_back(car.get());
  GameStatsController& stats = GameStatsController::Instance();
  stats.OnCrusherSizeValueChanged.Subscribe(this, &CarUpgradeController::OnCrusherSizeValueChanged);
  stats.OnCrusherCapacityValueChanged.Subscribe(this, &CarUpgradeController::OnCrusherCapacityValueChanged);
  // Comes last so that stat events raised by the reload find the car data built and both handlers
  // subscribed.
  stats.ForceReloadStatState();
}

const CarUpgradeController::UpgradableCarData* CarUpgradeController::CurrentCrusherCarData() const {
  // The check also covers an empty list, so callers need only test for null.
  if (activeCrusherCarIndex < 0 || activeCrusherCarIndex >= static_cast<int32_t>(crusherCarsData.size())) {
    return nullptr;
  }
  return &crusherCarsData[static_cast<size_t>(activeCrusherCarIndex)];
}

int32_t CarUpgradeController::CarIndexFor(int32_t level) const {
  // Without a config the first car is used. With three cars the last index is 2, so a configured 4
  // becomes 2 while a 1 stays 1; with no cars the result is 0.
  const int32_t index = carUpgradeLevelConfig ? carUpgradeLevelConfig->GetCarLevel(level) : 0;
  // A config listing more cars than the scene holds shows the largest car there is.
  const int32_t last = static_cast<int32_t>(crusherCars.size()) - 1;
  return last < 0 ? 0 : (index > last ? last : index);
}

void CarUpgradeController::OnCrusherSizeValueChanged(int32_t level, UpgradeData upgradeData) {
  // Saw speed comes from the level, not from the upgrade data, and goes to every car, so one shown
  // later already spins at the right speed.
  const float sawSpeed = sawSpeedCalculator.CalculateValue(static_cast<float>(level));
  for (const UpgradableCarData& car : crusherCarsData) {
    if (CarRotationElementController* elements = car.elementRotationController.get()) {
      elements->SetElementRotationSpeed(sawSpeed);
    }
    for (const Ref<ItemInteractionArea>& area : car.interactableAreas) {
      if (ItemInteractionArea* a = area.get()) a->areaInteractionLevel = level;
    }
  }

  // Must be set before the lookup below and before EnableActiveCar, since both read it.
  activeCrusherCarIndex = CarIndexFor(level);

  if (const UpgradableCarData* car = CurrentCrusherCarData()) {
    if (CarRotationElementController* elements = car->elementRotationController.get()) {
      // Here the upgrade data is the index of the element to show, cut to a whole number.
      elements->UpdateRotationElement(Math_Utilities::TruncateToInt(upgradeData.data));
    }
    if (StackController* stack = car->stackController.get()) stack->RegisterStackController();
    if (GameObject* carObject = car->carGO.get()) {
      Transform& carTransform = carObject->transform();
      if (ObjectFollow* follow = CameraController::Instance().objectFollow.get()) follow->target = &carTransform;
      DirectionArrow::Instance().SetArrowOwner(&carTransform);
    }
  }

  EnableActiveCar();
}

void CarUpgradeController::OnCrusherCapacityValueChanged(int32_t, UpgradeData upgradeData) {
  if (const UpgradableCarData* car = CurrentCrusherCarData()) {
    // The pulse plays only on the active car, unlike the height and popup updates below.
    if (CarUpgradeEffectsController* effects = car->upgradeEffectController.get()) effects->PlaySizePulse();
  }
  // The same whole number sets both the stack height and the popup position, so the two stay
  // matched.
  const int32_t height = Math_Utilities::TruncateToInt(upgradeData.data);
  for (const UpgradableCarData& car : crusherCarsData) {
    if (StackController* stack = car.stackController.get()) stack->SetStackHeight(height);
    if (CarMaxPopupController* popup = car.maxPopupController.get()) popup->HandleMaxPopupPosition(height);
  }
}

void CarUpgradeController::EnableActiveCar() {
  GameObject* shown = nullptr;
  for (const Ref<GameObject>& car : crusherCars) {
    // The first active car in list order supplies the pose. If none is active, the method returns
    // without showing one.
    if (GameObject* go = car.get(); go && go->activeSelf()) {
      shown = go;
      break;
    }
  }
  if (!shown) return;
  // The pose is read before the loop changes which cars are active, so the replacement appears
  // where the old car stood, facing the same way. If car 0 is shown and the index is 1, car 0 is
  // switched off and car 1 is switched on and moved there.
  const Vector3 position = shown->transform().position();
  const Vector3 forward = shown->transform().forward();
  for (size_t i = 0; i < crusherCars.size(); ++i) {
    GameObject* go = crusherCars[i].get();
    if (!go) continue;
    if (static_cast<int32_t>(i) == activeCrusherCarIndex) {
      go->SetActive(true);
      // The car already shown keeps its pose as it is (no teleport of its body).
      if (go == shown) continue;
      go->transform().SetPosition(position);
      go->transform().SetForward(forward);
    } else {
      go->SetActive(false);
    }
  }
}
