/*
 * Builds ready-made scene objects for tests, with raw pointers or references to the pieces a test
 * wants to drive or inspect. Each Make function that takes the engine opens and closes its own
 * build bracket, so the calls follow one another and are not nested. Cars come first, since
 * MakeController takes a list of them. The value tables and unlock levels are chosen to fit
 * together: nine range levels spread over three cars with three elements each.
 */
#pragma once
// Scene pieces shared by the car tests: a crusher car with the parts the stats drive, the stats
// controller with its range and capacity tables, the camera and the direction arrow.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/camera/CameraController.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "game/crusher/cars/CarRotationElementController.h"
#include "game/crusher/cars/CarUpgradeController.h"
#include "game/crusher/cars/CarUpgradeEffectsController.h"
#include "game/crusher/cars/Ovek_Rotator.h"
#include "game/economy/GameStatsController.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/StackController.h"
#include "game/ui/guidance/DirectionArrow.h"

namespace cars_test {

inline constexpr Vector3 kAnchorRest{0.0f, 2.0f, -0.5f};
inline constexpr Vector3 kAnchorStep{0.0f, 0.25f, 0.0f};
inline constexpr int kElements = 3;

// Plain pointers into objects created through the engine; the struct owns none of them and may be
// copied freely. It must not be used once the engine has dropped those objects.
struct TestCar {
  GameObject* go = nullptr;
  StackController* stack = nullptr;
  CarMaxPopupController* popup = nullptr;
  Transform* anchor = nullptr;
  CarRotationElementController* elements = nullptr;
  std::vector<GameObject*> elementObjects;
  std::vector<Ovek_Framework::Ovek_Rotator*> saws;
  CarUpgradeEffectsController* effects = nullptr;
  std::vector<ItemInteractionArea*> areas;

  // The element shown, or -1 when none or several are.
  int ShownElement() const {
    // -1 serves as "none found yet" and as the answer for a second active element, so a caller
    // that must tell none from several has to look at elementObjects itself.
    int shown = -1;
    for (int i = 0; i < static_cast<int>(elementObjects.size()); ++i) {
      if (!elementObjects[i]->activeSelf()) continue;
      if (shown != -1) return -1;
      shown = i;
    }
    return shown;
  }
};

// A car with a two-base stack, a popup anchor, three rotating elements, two saws, a size pulse and
// two grinding areas, one of them on an inactive part.
inline TestCar MakeCar(Engine& engine, const std::string& name, bool active) {
  TestCar car;
  engine.BeginBuild();
  GameObject& go = engine.CreateObject(name);
  car.go = &go;
  GameObject& stackParent = engine.CreateObject("StackParent", &go.transform());
  auto& stack = go.AddComponent<StackController>();
  stack.stackItemParent = &stackParent.transform();
  for (int i = 0; i < 2; ++i) {
    GameObject& base = engine.CreateObject("Base", &stackParent.transform());
    // The bases stand side by side at x = 0 and x = 0.4, further apart than the 0.3 width of an
    // item, so neighbouring stacks don't overlap.
    base.transform().SetLocalPosition({0.4f * static_cast<float>(i), 0.0f, 0.0f});
    stack.stackBasePositions.emplace_back(&base.transform());
  }
  stack.stackItemDimension = {0.3f, 0.3f, 0.3f};
  stack.isCausingVibration = true;
  car.stack = &stack;

  GameObject& anchor = engine.CreateObject("PopupAnchor", &go.transform());
  anchor.transform().SetLocalPosition(kAnchorRest);
  car.anchor = &anchor.transform();
  auto& popup = go.AddComponent<CarMaxPopupController>();
  popup.target = &anchor.transform();
  popup.offsetPerLevel = kAnchorStep;
  // Equal to the first height in the capacity table of MakeStats, so the lowest capacity level is
  // also the popup's default.
  popup.defaultCapacity = 3;
  car.popup = &popup;

  auto& elements = go.AddComponent<CarRotationElementController>();
  for (int i = 0; i < kElements; ++i) {
    GameObject& element = engine.CreateObject("Element" + std::to_string(i), &go.transform());
    element.AddComponent<MeshRenderer>(PrimitiveType::Cylinder);
    // Stored twice in the same order: the controller picks by index, and ShownElement reports an
    // index into elementObjects.
    elements.rotationElements.emplace_back(&element);
    car.elementObjects.push_back(&element);
  }
  for (int i = 0; i < 2; ++i) {
    GameObject& saw = engine.CreateObject("Saw" + std::to_string(i), &go.transform());
    // 2 * i - 1 puts saw 0 at x = -1 and saw 1 at x = +1, which tests of the rotator position rely
    // on.
    saw.transform().SetLocalPosition({static_cast<float>(2 * i - 1), 0.5f, 1.0f});
    auto& rotator = saw.AddComponent<Ovek_Framework::Ovek_Rotator>();
    rotator.rotationVector = {0.0f, 0.0f, 1.0f};
    elements.rotationData.emplace_back(&rotator);
    car.saws.push_back(&rotator);
  }
  elements.rotationElementScaleData = {1.0f, 1.3f, 0.1f};
  car.elements = &elements;

  auto& effects = go.AddComponent<CarUpgradeEffectsController>();
  effects.scaleTransitionData = {1.0f, 1.2f, 0.1f};
  car.effects = &effects;

  GameObject& front = engine.CreateObject("Grinder", &go.transform());
  car.areas.push_back(&front.AddComponent<ItemInteractionArea>());
  GameObject& folded = engine.CreateObject("FoldedGrinder", &front.transform());
  // Switched off before its area is added, so code that looks for areas among the car's children
  // has to include inactive objects to find this one.
  folded.SetActive(false);
  car.areas.push_back(&folded.AddComponent<ItemInteractionArea>());

  // Comes after the parts are attached and before the build ends, so a car asked to be inactive is
  // already off when EndBuild runs.
  go.SetActive(active);
  engine.EndBuild();
  return car;
}

// Turns a list of values into rows of value and price: each row costs 10 except the last, whose -1
// marks that nothing follows. {3, 4} becomes {3, 10} and {4, -1}; an empty list gives an empty
// table.
inline std::shared_ptr<const UpgradeValueStorage> Table(std::vector<float> data) {
  auto table = std::make_shared<UpgradeValueStorage>();
  for (size_t i = 0; i < data.size(); ++i) {
    table->elements.push_back({data[i], i + 1 < data.size() ? 10.0f : -1.0f});
  }
  return table;
}

// Range rows give the element to show; capacity rows the stack height.
inline GameStatsController& MakeStats(Engine& engine, int32_t rangeLevel, int32_t capacityLevel) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject("GameStatsController");
  auto& stats = go.AddComponent<GameStatsController>();
  stats.crusherPowerUpgradeValueStorage = Table({0, 1});
  // The element index starts again every three levels, in step with the default unlock levels 0, 3
  // and 6 of MakeController: range level 4 belongs to the second car and shows its element 1.
  stats.crusherSizeUpgradeValueStorage = Table({0, 1, 2, 0, 1, 2, 0, 1, 2});
  stats.crusherCapacityUpgradeValueStorage = Table({3, 4, 5, 6});
  stats.botQuantityUpgradeValueStorage = Table({0, 1});
  stats.botSpeedUpgradeValueStorage = Table({1, 2});
  engine.EndBuild();
  // Written straight into the state after the build, without buying upgrades and without a range
  // check. The tables above have rows for range levels 0 to 8 and capacity levels 0 to 3.
  stats.statsState.crusherRangeLevel = rangeLevel;
  stats.statsState.crusherCapacityLevel = capacityLevel;
  return stats;
}

inline CameraController& MakeCamera(Engine& engine) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject("Camera");
  // The follow component is added before the controller, which is expected to find it on its own
  // object; no target is set here.
  go.AddComponent<Ovek_Framework::ObjectFollow>();
  auto& camera = go.AddComponent<CameraController>();
  engine.EndBuild();
  return camera;
}

inline DirectionArrow& MakeArrow(Engine& engine) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject("DirectionArrow");
  go.AddComponent<Ovek_Framework::ObjectFollow>();
  // The visible cube is a child, apart from the object that carries the follow and arrow
  // components.
  engine.CreateObject("Model", &go.transform()).AddComponent<MeshRenderer>(PrimitiveType::Cube);
  auto& arrow = go.AddComponent<DirectionArrow>();
  engine.EndBuild();
  return arrow;
}

// Saw speed = 100 + 50 x range level.
inline CarUpgradeController& MakeController(Engine& engine, const std::vector<TestCar>& cars,
                                            std::vector<int32_t> unlockLevels = {0, 3, 6}) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject("CarUpgradeController");
  auto& controller = go.AddComponent<CarUpgradeController>();
  // Keeps the order of the list, so car i belongs to newCarUnlockLevels[i]; the default has three
  // entries, for three cars.
  for (const TestCar& car : cars) controller.crusherCars.emplace_back(car.go);
  auto config = std::make_shared<CarUpgradeLevelConfig>();
  // The parameter is this function's own copy, so moving from it doesn't touch the caller's
  // vector.
  config->newCarUnlockLevels = std::move(unlockLevels);
  controller.carUpgradeLevelConfig = config;
  // At range level 3 this gives 100 + 50 x 3 = 250.
  controller.sawSpeedCalculator = {100.0f, 50.0f, OperationType::Multiplication};
  engine.EndBuild();
  return controller;
}

}  // namespace cars_test
