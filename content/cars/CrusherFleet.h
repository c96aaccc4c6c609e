#pragma once
// The player's cars in a level scene: the three models at the start point, then the
// CarUpgradeController that keeps one of them shown. Call it inside the scene builder, after the
// level controller, the stats controller, the camera (ObjectFollow + CameraController) and the
// direction arrow have been created.
//
// The settings come from content/data/economy.json when it has them:
//   "carUpgradeLevelConfig": {"newCarUnlockLevels": [0, 3, 6]}     (or the bare list)
//   "sawSpeedCalculator": {"initialValue": 180, "a": 60, "operationType": "Multiplication"}
// A missing key keeps the default below; a malformed one is an error.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/cars/CrusherCars.h"
#include "game/crusher/cars/CarUpgradeLevelConfig.h"
#include "game/economy/ValueCalculator.h"

class CarUpgradeController;

namespace cars {

struct CrusherFleetSettings {
  CrusherCarSettings car;
  CarUpgradeLevelConfig unlockLevels{{0, 3, 6}};
  // Saw speed in degrees per second from the range level.
  ValueCalculator sawSpeed{180.0f, 60.0f, OperationType::Multiplication};
};

std::optional<CrusherFleetSettings> CrusherFleetSettingsFromJson(const nlohmann::ordered_json& economy,
                                                                 std::string* error = nullptr);

// Builds the three cars at `position` facing `rotation` (all shown: the controller hides the others
// on its first frame, after every car has run its own first frame) and the controller after them.
CarUpgradeController& BuildCrusherCars(const CrusherFleetSettings& settings, const Vector3& position,
                                       const Quaternion& rotation, const Prefab& gem, const Prefab& goldItem,
                                       Transform* parent = nullptr);

}  // namespace cars
