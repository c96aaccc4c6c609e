/*
 * Holds the recipe that turns an empty root object into a drivable crusher car. The root carries
 * the physics body, movement and stack, while child objects carry the looks, the grinding volume,
 * the pickup volume and the stack slots. Components find each other through raw pointers to
 * objects made earlier in the same run of the recipe, so each copy is wired to its own parts, and
 * a part must exist before the code that points to it.
 */
#include "content/prefabs/CrusherPrefab.h"

#include <fmt/format.h>

#include "content/VehicleGrip.h"
#include "content/prefabs/Looks.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/InteractionSpeedModifier.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/Player.h"
#include "game/crusher/SurfaceAlignmentController.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/PickupItemDetector.h"
#include "game/stack/StackController.h"
#include "game/stack/StackGoldController.h"

namespace prefabs {

namespace {
// Distance between two stack layers. The popup's anchor height and its offset per level use it
// too, so a change here moves stack and popup together.
constexpr float kStackSpacing = 0.42f;

// Adds a child that is only drawn. It gets no collider, so the looks can be changed without
// changing how the car collides.
GameObject& Part(GameObject& parent, const char* name, PrimitiveType mesh, Vector3 position, Vector3 scale,
                 const Color& colour) {
  GameObject& part = CreateGameObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  part.AddComponent<MeshRenderer>(mesh, looks::Lit(colour));
  return part;
}
}  // namespace

Prefab Crusher(const CrusherSettings& settings, const Prefab& gem, const Prefab& goldItem) {
  // Settings and templates are captured by value, because the recipe can run long after this
  // function has returned and the caller's objects are gone.
  return Prefab("Crusher", [settings, gem, goldItem](GameObject& root) {
    root.SetLayer(GameLayers::Vehicle);
    auto& hull = root.AddComponent<BoxCollider>();
    hull.SetSize({1.0f, 0.7f, 1.3f});
    // The centre is half the height, which puts the bottom of the hull exactly at the root's
    // origin.
    hull.SetCenter({0.0f, 0.35f, 0.0f});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(5.0f);
    // Collisions can't tip or spin the car while its rotation is frozen; the tilt that follows the
    // ground is left to the chassis below.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& movement = root.AddComponent<CrusherMovementController>();
    movement.maxMovementSpeed = settings.maxMovementSpeed;
    movement.movementSpeedDelta = settings.movementSpeedDelta;
    movement.turnSpeed = settings.turnSpeed;
    movement.brakeFactor = settings.brakeFactor;
    root.AddComponent<Player>();
    root.AddComponent<VehicleGrip>();

    // Looks, tilted to the ground by the chassis.
    GameObject& chassis = CreateGameObject("Chassis", &root.transform());
    // This sits on the chassis child and not on the root, so tilting affects the drawn parts while
    // the hull, grinder, pickup volume and stack keep the root's orientation.
    auto& alignment = chassis.AddComponent<SurfaceAlignmentController>();
    alignment.groundLayerMask = LayerMask::Of(GameLayers::Floor);
    alignment.alignmentSpeed = 4.0f;
    Part(chassis, "Body", PrimitiveType::Cube, {0.0f, 0.4f, -0.1f}, {0.95f, 0.5f, 1.1f}, Color(1.0f, 0.75f, 0.1f));
    Part(chassis, "Cabin", PrimitiveType::Cube, {0.0f, 0.8f, -0.3f}, {0.6f, 0.35f, 0.5f}, Color(0.2f, 0.25f, 0.3f));
    GameObject& blade = Part(chassis, "Blade", PrimitiveType::Cylinder, {0.0f, 0.35f, 0.6f}, {0.45f, 0.55f, 0.45f},
                             Color(0.45f, 0.45f, 0.5f));
    // Lays the cylinder's axis across the car. The mesh is two units tall, so its scale of 0.55
    // gives a blade 1.1 wide, the same width as the grinding volume.
    blade.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

    // The grinding area: in front, above the floor, so it only meets the layer the car stands on.
    GameObject& grinder = CreateGameObject("GrindingArea", &root.transform());
    grinder.SetLayer(GameLayers::Grinder);
    grinder.transform().SetLocalPosition({0.0f, 0.5f, 0.85f});
    auto& grindVolume = grinder.AddComponent<BoxCollider>();
    // Around its position this spans 0.2 to 0.8 in height and 0.45 to 1.25 forward. The hull ends
    // at 0.65, so the grinder reaches 0.6 past the car's nose.
    grindVolume.SetSize({1.1f, 0.6f, 0.8f});
    grindVolume.SetIsTrigger(true);
    auto& area = grinder.AddComponent<ItemInteractionArea>();
    area.interactionInterval = settings.grindInterval;
    area.SetInteractionLevel(settings.grindingLevel);
    auto& modifier = grinder.AddComponent<InteractionSpeedModifier>();
    modifier.crusherMovementController = &movement;

    GameObject& pickup = CreateGameObject("PickupDetector", &root.transform());
    pickup.SetLayer(GameLayers::Grinder);
    pickup.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& reach = pickup.AddComponent<SphereCollider>();
    // The hull's corners are about 0.82 from the centre line, so a radius of 1.1 reaches past the
    // car on each side, even at floor level, where the sphere is still about 0.98 wide from the
    // centre.
    reach.SetRadius(1.1f);
    reach.SetIsTrigger(true);
    pickup.AddComponent<PickupItemDetector>();

    // The stack: slot layers advance along the slot space's +z, which points up here.
    GameObject& stackParent = CreateGameObject("Stack", &root.transform());
    stackParent.transform().SetLocalPosition({0.0f, 1.05f, -0.35f});
    // This rotation also turns the slot space's +y towards the back of the car, which matters for
    // reading the local positions below.
    stackParent.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::up));
    auto& stack = root.AddComponent<StackController>();
    stack.stackItemParent = &stackParent.transform();
    for (int column = 0; column < kStackColumns; ++column) {
      GameObject& base = CreateGameObject(fmt::format("Base_{}", column), &stackParent.transform());
      // Gives -0.42, 0 and 0.42. Subtracting 1 centres the row only while kStackColumns is 3, so
      // the two must change together.
      base.transform().SetLocalPosition({(column - 1) * 0.42f, 0.0f, 0.0f});
      stack.stackBasePositions.emplace_back(&base.transform());
    }
    GameObject& goldBase = CreateGameObject("GoldBase", &stackParent.transform());
    // Local +y points backwards here, so the gold column stands 0.45 behind the gem columns, not
    // above them.
    goldBase.transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
    stack.stackGoldBasePositions.emplace_back(&goldBase.transform());
    stack.stackHeight = settings.stackHeight;
    stack.stackItemDimension = {0.0f, kStackSpacing, 0.0f};
    stack.stackItemType = StackItemType::Gem;
    stack.isCausingVibration = true;
    stack.itemGrabDuration = 0.35f;

    GameObject& anchor = CreateGameObject("MaxPopupAnchor", &root.transform());
    // The stack's base at 1.05, three layers of 0.42 and a margin of 0.5 put the anchor at 2.81.
    // The three layers are those of the default stackHeight.
    anchor.transform().SetLocalPosition({0.0f, 1.05f + kStackSpacing * 3 + 0.5f, -0.35f});
    auto& maxPopup = root.AddComponent<CarMaxPopupController>();
    maxPopup.target = &anchor.transform();
    maxPopup.offsetPerLevel = {0.0f, kStackSpacing, 0.0f};
    maxPopup.defaultCapacity = 3;

    GameObject& restore = CreateGameObject("StackRestore", &root.transform());
    restore.transform().SetLocalPosition({0.0f, 1.0f, -0.35f});
    auto& restorer = restore.AddComponent<StackGoldController>();
    restorer._gemStackItem = gem;
    restorer._goldStackItem = goldItem;
  });
}

}  // namespace prefabs
