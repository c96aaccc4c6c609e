#pragma once
// CarUpgradeController: owns the player's car models, of which exactly one is shown. The
// crusher-range stat picks the car (CarUpgradeLevelConfig), the rotating element it shows and its
// saws' speed, and sets the grinding level of every car's areas; the capacity stat sets every car's
// stack height and full-stack popup anchor and pulses the shown car. Hidden cars keep their levels
// and stack heights, ready to be shown. A new car takes the place and heading of the old one and
// becomes the camera's and the direction arrow's target.
//
// On its first frame it gathers one record per car (cars hidden then are included), subscribes to
// the two stats and asks the stats controller to announce them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/crusher/cars/CarUpgradeLevelConfig.h"
#include "game/economy/UpgradeValueStorage.h"
#include "game/economy/ValueCalculator.h"

class CarMaxPopupController;
class CarRotationElementController;
class CarUpgradeEffectsController;
class ItemInteractionArea;
class StackController;

class CarUpgradeController : public Behaviour {
 public:
  // The parts of one car that the stats drive.
  struct UpgradableCarData {
    Ref<GameObject> carGO;
    Ref<StackController> stackController;
    std::vector<Ref<ItemInteractionArea>> interactableAreas;  // on the car and below it, hidden ones too
    Ref<CarRotationElementController> elementRotationController;
    Ref<CarUpgradeEffectsController> upgradeEffectController;
    Ref<CarMaxPopupController> maxPopupController;

    UpgradableCarData() = default;
    explicit UpgradableCarData(GameObject* car);
  };

  // ---- scene settings ----
  std::vector<Ref<GameObject>> crusherCars;  // in upgrade order
  std::shared_ptr<const CarUpgradeLevelConfig> carUpgradeLevelConfig;
  ValueCalculator sawSpeedCalculator;  // saw rotation speed from the range level

  std::vector<UpgradableCarData> crusherCarsData;
  int32_t activeCrusherCarIndex = 0;

  // The shown car's record; none before the records are gathered.
  const UpgradableCarData* CurrentCrusherCarData() const;

  // Shows the car at activeCrusherCarIndex where the first shown car stands, facing its way, and
  // hides the others; nothing when no car is shown.
  void EnableActiveCar();

 protected:
  void OnStart() override;

 private:
  void OnCrusherSizeValueChanged(int32_t level, UpgradeData upgradeData);
  void OnCrusherCapacityValueChanged(int32_t level, UpgradeData upgradeData);
  // The car for a range level, kept within the car list.
  int32_t CarIndexFor(int32_t level) const;
};
