/*
 * Reads the cars' settings from the economy JSON, then builds one car per model and a host object
 * whose controller decides between them. The reading step starts from the defaults and replaces a
 * value only when its key is found, so its result can go straight to the building step. The
 * building step creates the cars first, and the order of creation becomes their index in the
 * controller's list.
 */
#include "content/cars/CrusherFleet.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/crusher/cars/CarUpgradeController.h"
#include "game/economy/EconomyData.h"

namespace cars {

std::optional<CrusherFleetSettings> CrusherFleetSettingsFromJson(const nlohmann::ordered_json& economy,
                                                                 std::string* error) {
  // The message is written only when the caller passed an error pointer; the empty optional lets
  // each check leave with a single return.
  auto fail = [error](const std::string& what) -> std::optional<CrusherFleetSettings> {
    if (error) *error = what;
    return std::nullopt;
  };
  if (!economy.is_object()) return fail("crusher cars: the economy data is not an object");
  CrusherFleetSettings settings;
  std::string detail;
  if (const auto it = economy.find("carUpgradeLevelConfig"); it != economy.end()) {
    auto levels = CarUpgradeLevelConfigFromJson(*it, &detail);
    if (!levels) return fail("crusher cars: " + detail);
    settings.unlockLevels = std::move(*levels);
  }
  if (const auto it = economy.find("sawSpeedCalculator"); it != economy.end()) {
    auto sawSpeed = ValueCalculatorFromJson(*it, &detail);
    if (!sawSpeed) return fail("crusher cars: " + detail);
    settings.sawSpeed = *sawSpeed;
  }
  return settings;
}

CarUpgradeController& BuildCrusherCars(const CrusherFleetSettings& settings, const Vector3& position,
                                       const Quaternion& rotation, const Prefab& gem, const Prefab& goldItem,
                                       Transform* parent) {
  std::vector<GameObject*> cars;
  for (int model = 0; model < kCarModelCount; ++model) {
    cars.push_back(
        Instantiate(CrusherCar(static_cast<CrusherCarModel>(model), settings.car, gem, goldItem), position, rotation, parent));
  }
  GameObject& host = CreateGameObject("CrusherCars", parent);
  auto& controller = host.AddComponent<CarUpgradeController>();
  // The index in this list equals the CrusherCarModel value, 0 for Small up to 2 for Large,
  // because the loop above counts through the models in that order.
  for (GameObject* car : cars) controller.crusherCars.emplace_back(car);
  controller.carUpgradeLevelConfig = std::make_shared<CarUpgradeLevelConfig>(settings.unlockLevels);
  controller.sawSpeedCalculator = settings.sawSpeed;
  return controller;
}

}  // namespace cars
