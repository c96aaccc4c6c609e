/*
 * Turns a row of the model table and a set of tuning values into a car prefab. The prefab's
 * callback puts the physics and movement on the root, then runs the build steps in turn, passing
 * one Built record along to collect what later steps need. The order is binding: the body step
 * makes the chassis that the running gear and grinder attach to, and the saws and arms must have
 * added their spinners before the crusher elements hand the whole list to their controller.
 */
#include "content/cars/CrusherCars.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/cars/CarParts.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "content/VehicleGrip.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/InteractionSpeedModifier.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/Player.h"
#include "game/crusher/SurfaceAlignmentController.h"
#include "game/crusher/camera/Billboard.h"
#include "game/crusher/cars/ArmController.h"
#include "game/crusher/cars/CarCanvasController.h"
#include "game/crusher/cars/CarRotationElementController.h"
#include "game/crusher/cars/CarUpgradeEffectsController.h"
#include "game/crusher/cars/Ovek_Rotator.h"
#include "game/crusher/effects/BladeColourController.h"
#include "game/crusher/effects/CrusherShakeController.h"
#include "game/crusher/effects/PhysicsWheelRotator.h"
#include "game/crusher/effects/ShakeController.h"
#include "game/crusher/effects/SkidMarkController.h"
#include "game/crusher/effects/TrackMovementController.h"
#include "game/crusher/effects/VehicleVibrationController.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/PickupItemDetector.h"
#include "game/stack/StackController.h"
#include "game/stack/StackGoldController.h"

using Ovek_Framework::Ovek_Rotator;

namespace cars {

using parts::Part;

namespace {

// What sets the three models apart. Lengths in metres; the car stands on y = 0 facing +z.
struct ModelLayout {
  const char* name;
  Vector3 hull;          // collider and body size
  float mass;
  Vector3 grinder;       // the front grinding volume
  int saws;
  float sawRadius;
  // Listed from rear to front: the running gear takes the first entry as the rear axle when it
  // places the skid marks.
  std::vector<float> wheelZs;  // empty: tracks
  float wheelRadius;
  bool arms;
  int stackColumns;
  Color body;
};

// Indexed by the numeric value of CrusherCarModel, so the rows must keep the enum's order. The
// prefab callbacks hold references into this table, which works because it lives as long as the
// program.
const ModelLayout kModels[kCarModelCount] = {
    {"CrusherCar_Small", {1.0f, 0.7f, 1.3f}, 5.0f, {1.1f, 0.6f, 0.8f}, 1, 0.3f, {-0.4f, 0.4f}, 0.25f, false, 2,
     Color(1.0f, 0.78f, 0.12f)},
    {"CrusherCar_Medium", {1.3f, 0.8f, 1.7f}, 7.0f, {1.6f, 0.6f, 0.9f}, 2, 0.32f, {-0.6f, 0.0f, 0.6f}, 0.28f, false,
     3, Color(1.0f, 0.52f, 0.1f)},
    {"CrusherCar_Large", {1.7f, 0.9f, 2.2f}, 9.0f, {2.2f, 0.6f, 1.0f}, 3, 0.34f, {}, 0.0f, true, 4,
     Color(0.86f, 0.2f, 0.14f)},
};

// One figure spaces the columns sideways and raises the popup anchor and the full bar per layer,
// so changing it moves them together.
constexpr float kStackSpacing = 0.42f;
constexpr float kGrinderHeight = 0.5f;  // centre above the floor: the volume meets only the current layer
const Color kCabin(0.2f, 0.25f, 0.3f);
const Color kEngine(0.3f, 0.3f, 0.32f);
const Color kSkid(0.08f, 0.07f, 0.06f);
const Color kTint(1.0f, 0.35f, 0.05f);

// Rolling distance per frame at 60 frames per second, in degrees of wheel turn per unit of speed.
float WheelDegreesPerSpeed(float radius) { return 57.2958f / (60.0f * radius); }

// Scratch record for one run of the prefab callback. Its pointers refer to objects in the scene
// and own nothing.
struct Built {
  GameObject* root = nullptr;
  CrusherMovementController* movement = nullptr;
  // Carries the body and the wheels or tracks. Grinder, saws, arms and stack hang on the root
  // instead, so they do not follow the chassis when it tilts.
  GameObject* chassis = nullptr;
  GameObject* body = nullptr;
  std::vector<MeshRenderer*> blades;
  std::vector<Ovek_Rotator*> spinners;  // saws and drums: their speed follows the range stat
};

// Chassis, body and engine are nested, and alignment, shake and vibration are each given a
// different one of them. The motions therefore add up instead of overwriting each other's
// transform.
void BuildBody(Built& car, const ModelLayout& layout) {
  GameObject& chassis = CreateGameObject("Chassis", &car.root->transform());
  auto& alignment = chassis.AddComponent<SurfaceAlignmentController>();
  alignment.groundLayerMask = LayerMask::Of(GameLayers::Floor);
  alignment.alignmentSpeed = 4.0f;
  car.chassis = &chassis;

  GameObject& body = CreateGameObject("Body", &chassis.transform());
  car.body = &body;
  const Vector3& h = layout.hull;
  // Body parts are fractions of the hull, so one recipe fits every model. The main block reaches
  // up to 0.85 of the hull height and the cabin starts at 0.825, which leaves no gap between them.
  Part(body, "Hull", PrimitiveType::Cube, {0.0f, 0.55f * h.y, -0.05f * h.z}, {0.92f * h.x, 0.6f * h.y, 0.85f * h.z},
       layout.body);
  Part(body, "Cabin", PrimitiveType::Cube, {0.0f, 1.05f * h.y, -0.2f * h.z}, {0.6f * h.x, 0.45f * h.y, 0.35f * h.z},
       kCabin);
  GameObject& engineBlock = CreateGameObject("Engine", &body.transform());
  engineBlock.transform().SetLocalPosition({0.0f, 0.95f * h.y, -0.38f * h.z});
  Part(engineBlock, "Block", PrimitiveType::Cube, Vector3::zero, {0.5f * h.x, 0.3f * h.y, 0.2f * h.z}, kEngine);
  Part(engineBlock, "Exhaust", PrimitiveType::Cylinder, {0.3f * h.x, 0.3f * h.y, 0.0f}, {0.08f, 0.2f * h.y, 0.08f},
       kEngine);

  auto& shake = chassis.AddComponent<ShakeController>();
  shake.target = &body.transform();
  shake.shakeStrength = 0.035f;
  auto& vibration = chassis.AddComponent<VehicleVibrationController>();
  vibration.target = &engineBlock.transform();
  vibration.vibrationDelta = {0.0f, 0.015f, 0.0f};
}

// Builds either wheels with skid marks or tracks, depending on whether the model lists any axles.
// Needs the chassis from BuildBody.
void BuildRunningGear(Built& car, const ModelLayout& layout) {
  // The 0.06 sets the wheel centres just outside the collider: the small car's 1.0 wide hull gives
  // 0.56.
  const float halfTrack = 0.5f * layout.hull.x + 0.06f;
  if (!layout.wheelZs.empty()) {
    GameObject& wheelsObject = CreateGameObject("Wheels", &car.chassis->transform());
    auto& wheels = wheelsObject.AddComponent<PhysicsWheelRotator>();
    std::vector<Transform*> transforms;
    parts::WheelPairs(wheelsObject, halfTrack, layout.wheelRadius, layout.wheelZs, transforms);
    for (Transform* t : transforms) wheels.wheels.emplace_back(t);
    // About the wheel's own axle (its y): rolling forward turns it the negative way.
    wheels.rotationValue = {0.0f, -WheelDegreesPerSpeed(layout.wheelRadius), 0.0f};

    // Skid marks behind the rear wheels, shown while the rear axle touches the floor.
    GameObject& marks = CreateGameObject("SkidMarks", &car.root->transform());
    const float rear = layout.wheelZs.front();
    marks.transform().SetLocalPosition({0.0f, 0.05f, rear});
    auto& skid = marks.AddComponent<SkidMarkController>();
    skid.rayOrigin = &marks.transform();
    // The origin is 0.05 above the car's base, so a downward ray of this length ends 0.1 below it,
    // which leaves some slack on uneven ground.
    skid.rayLength = 0.15f;
    skid.groundLayer = LayerMask::Of(GameLayers::Floor);
    for (int side : {-1, 1}) {
      // The offset of -0.045 under a parent at 0.05 leaves the mark's centre at 0.005, so the 0.01
      // thick strip rests on the car's base plane. It runs from 0.15 to 0.75 behind the rear axle.
      MeshRenderer& mark = Part(marks, side < 0 ? "MarkL" : "MarkR", PrimitiveType::Cube,
                                {side * halfTrack, -0.045f, -0.45f}, {0.16f, 0.01f, 0.6f}, kSkid);
      mark.SetCastShadows(false);
      skid.skidMarks.emplace_back(&mark.gameObject());
    }
    return;
  }
  GameObject& tracksObject = CreateGameObject("Tracks", &car.chassis->transform());
  auto& tracks = tracksObject.AddComponent<TrackMovementController>();
  tracks.trackMovementSpeed = 0.02f;
  for (int side : {-1, 1}) {
    GameObject& track = CreateGameObject(side < 0 ? "TrackL" : "TrackR", &tracksObject.transform());
    // Half of the 0.48 height, so the track's underside lies at the car's base.
    track.transform().SetLocalPosition({side * (halfTrack + 0.08f), 0.24f, 0.0f});
    track.transform().SetLocalScale({0.34f, 0.48f, 1.02f * layout.hull.z});
    auto material = Material::Create("Track", Color(0.16f, 0.16f, 0.17f));
    material->SetMainTextureScale({1.0f, 6.0f});
    auto& renderer = track.AddComponent<MeshRenderer>(PrimitiveType::Cube, material);
    tracks.trackMovementDatas.push_back({&renderer, 0});
  }
}

// Builds the front trigger volume that grinds, the saws that show it and the effects tied to it.
// Needs car.movement for the speed modifier and car.chassis for the shake, so both must be set
// before the call.
ItemInteractionArea& BuildGrinder(Built& car, const ModelLayout& layout, const CrusherCarSettings& settings) {
  // The volume starts 0.1 inside the hull's front face, so nothing fits between the two. For the
  // small car the centre is 0.65 + 0.4 - 0.1 = 0.95, and the volume spans 0.55 to 1.35 while the
  // hull ends at 0.65.
  const float front = 0.5f * layout.hull.z + 0.5f * layout.grinder.z - 0.1f;
  GameObject& grinder = CreateGameObject("GrindingArea", &car.root->transform());
  grinder.SetLayer(GameLayers::Grinder);
  grinder.transform().SetLocalPosition({0.0f, kGrinderHeight, front});
  auto& volume = grinder.AddComponent<BoxCollider>();
  volume.SetSize(layout.grinder);
  // A trigger reports what it overlaps without pushing against it, so the volume does not stop the
  // car.
  volume.SetIsTrigger(true);
  auto& area = grinder.AddComponent<ItemInteractionArea>();
  area.interactionInterval = settings.grindInterval;
  auto& modifier = grinder.AddComponent<InteractionSpeedModifier>();
  modifier.crusherMovementController = car.movement;

  // Saws across the front, in front of the body.
  GameObject& saws = CreateGameObject("Saws", &car.root->transform());
  saws.transform().SetLocalPosition({0.0f, 0.55f, 0.5f * layout.hull.z + 0.05f});
  for (int i = 0; i < layout.saws; ++i) {
    // Spreads the saws evenly over 80 percent of the grinder's width. Two saws on a width of 1.6
    // sit at -0.64 and 0.64, three on 2.2 at -0.88, 0 and 0.88. A single saw is handled apart, as
    // the formula would divide by zero.
    const float x = layout.saws == 1 ? 0.0f
                                   : layout.grinder.x * (static_cast<float>(i) / static_cast<float>(layout.saws - 1) - 0.5f) * 0.8f;
    car.spinners.push_back(&parts::Saw(saws, fmt::format("Saw_{}", i), {x, 0.0f, 0.0f}, layout.sawRadius, car.blades));
  }

  auto& blades = grinder.AddComponent<BladeColourController>();
  for (MeshRenderer* r : car.blades) blades.bladeRenderers.emplace_back(r);
  blades.colourTransitionCooldown = 1.0f;
  blades.colourTransitionData.endValue = kTint;
  blades.colourTransitionData.transitionDuration = 0.25f;
  blades.smokePs = &parts::BladeSmoke(grinder, {0.0f, 0.2f, -0.2f});

  auto& shake = car.chassis->AddComponent<CrusherShakeController>();
  shake.linkedInteractionArea = &area;
  return area;
}

// Builds all the drums at the same place and leaves only the first active; which one shows is then
// a matter of switching. Run it after each step that adds saws, because the spinner list is copied
// at the end.
void BuildCrusherElements(Built& car, const ModelLayout& layout) {
  GameObject& holder = CreateGameObject("CrusherElements", &car.root->transform());
  holder.transform().SetLocalPosition({0.0f, 0.42f, 0.5f * layout.hull.z + 0.25f});
  auto& elements = car.root->AddComponent<CarRotationElementController>();
  const Color colours[kRotationElements] = {Color(0.5f, 0.5f, 0.55f), Color(0.95f, 0.6f, 0.15f),
                                            Color(0.85f, 0.15f, 0.1f)};
  for (int i = 0; i < kRotationElements; ++i) {
    const float radius = 0.16f + 0.03f * static_cast<float>(i);
    // Higher elements are thicker and carry more teeth: the first three have radii 0.16, 0.19 and
    // 0.22 with 3, 7 and 11 teeth.
    parts::Drum drum = parts::CrusherDrum(holder, fmt::format("Element_{}", i), 0.85f * layout.grinder.x, radius,
                                          4 * i + 3, colours[i]);
    drum.element->SetActive(i == 0);  // the range stat shows the right one on the first frame
    elements.rotationElements.emplace_back(drum.element);
    car.spinners.push_back(drum.spinner);
  }
  elements.rotationElementScaleData = {1.0f, 1.25f, 0.2f};
  // Includes the drums that are still inactive, so a drum shown later already has its spinner
  // registered.
  for (Ovek_Rotator* spinner : car.spinners) elements.rotationData.emplace_back(spinner);
}

// Adds a swinging arm on each side, with its own saw and grinding volume at the end. Both are
// children of the pivot, so turning the pivot about y moves the beam, the saw and the reach as
// one.
void BuildArms(Built& car, const ModelLayout& layout, const CrusherCarSettings& settings) {
  auto& arms = car.root->AddComponent<ArmController>();
  for (int side : {-1, 1}) {
    GameObject& pivot = CreateGameObject(side < 0 ? "ArmL" : "ArmR", &car.root->transform());
    pivot.transform().SetLocalPosition({side * (0.5f * layout.hull.x + 0.3f), 0.55f, 0.3f * layout.hull.z});
    // The same angle as the folded entry given to the controller below, so the arm starts at rest
    // without a jump.
    pivot.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Part(pivot, "Beam", PrimitiveType::Cube, {0.0f, 0.0f, 0.6f}, {0.16f, 0.16f, 1.2f}, layout.body);
    car.spinners.push_back(&parts::Saw(pivot, "ArmSaw", {0.0f, -0.05f, 1.25f}, 0.28f, car.blades));

    GameObject& reach = CreateGameObject("ArmGrindingArea", &pivot.transform());
    reach.SetLayer(GameLayers::Grinder);
    // Subtracting the pivot's own height of 0.55 puts the volume at the same level as the front
    // grinder, so both work on the same layer. If the pivot height changes, this number must
    // follow.
    reach.transform().SetLocalPosition({0.0f, kGrinderHeight - 0.55f, 1.25f});
    auto& volume = reach.AddComponent<BoxCollider>();
    volume.SetSize({0.8f, 0.6f, 0.8f});
    volume.SetIsTrigger(true);
    reach.AddComponent<ItemInteractionArea>().interactionInterval = settings.grindInterval;

    // A part and its angles are pushed in the same pass, so they share an index. On the large car
    // the right pivot is at x 1.15, z 0.66; swung out by 60 degrees, its saw moves to about x
    // 2.23, z 1.29.
    arms.armParts.emplace_back(&pivot.transform());
    // Folded back along the side; swung out forward and away from the car while driving.
    arms.armPositionsData.push_back({{0.0f, 180.0f, 0.0f}, {0.0f, side * 60.0f, 0.0f}, 0.35f});
  }
}

// Sets up the pickup reach, the slots for gems and gold, the two signs above a full stack and the
// component that holds the item prefabs.
void BuildStack(Built& car, const ModelLayout& layout, const CrusherCarSettings& settings, const Prefab& gem,
                const Prefab& goldItem) {
  const float stackY = layout.hull.y + 0.35f;
  const float stackZ = -0.25f * layout.hull.z;
  GameObject& pickup = CreateGameObject("PickupDetector", &car.root->transform());
  pickup.SetLayer(GameLayers::Grinder);
  pickup.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto& reach = pickup.AddComponent<SphereCollider>();
  // Grows with the hull so that the sphere reaches past its front and back: the small car gets
  // 1.095 against a half length of 0.65.
  reach.SetRadius(0.65f * layout.hull.z + 0.25f);
  reach.SetIsTrigger(true);
  pickup.AddComponent<PickupItemDetector>();

  // Slot layers advance along the slot space's +z, which points up here.
  GameObject& stackParent = CreateGameObject("Stack", &car.root->transform());
  stackParent.transform().SetLocalPosition({0.0f, stackY, stackZ});
  stackParent.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::up));
  auto& stack = car.root->AddComponent<StackController>();
  stack.stackItemParent = &stackParent.transform();
  for (int column = 0; column < layout.stackColumns; ++column) {
    GameObject& base = CreateGameObject(fmt::format("Base_{}", column), &stackParent.transform());
    // Centres the row on the car: two columns stand at -0.21 and 0.21, three at -0.42, 0 and 0.42.
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(layout.stackColumns - 1)) * kStackSpacing;
    base.transform().SetLocalPosition({x, 0.0f, 0.0f});
    stack.stackBasePositions.emplace_back(&base.transform());
  }
  GameObject& goldBase = CreateGameObject("GoldBase", &stackParent.transform());
  // In the turned slot space y points to the car's rear, so the gold column stands 0.45 behind the
  // gem columns rather than above them.
  goldBase.transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
  stack.stackGoldBasePositions.emplace_back(&goldBase.transform());
  stack.stackHeight = settings.stackHeight;
  stack.stackItemDimension = {0.0f, kStackSpacing, 0.0f};
  stack.stackItemType = StackItemType::Gem;
  stack.isCausingVibration = true;
  stack.itemGrabDuration = 0.35f;

  // Anchors above three layers; both rise by a layer per stack layer above three.
  const float top = stackY + kStackSpacing * 3.0f;
  GameObject& anchor = CreateGameObject("MaxPopupAnchor", &car.root->transform());
  anchor.transform().SetLocalPosition({0.0f, top + 0.5f, stackZ});
  auto& popup = car.root->AddComponent<CarMaxPopupController>();
  popup.target = &anchor.transform();
  popup.offsetPerLevel = {0.0f, kStackSpacing, 0.0f};
  // Must agree with the three layers counted in the anchor height, here and for the canvas below;
  // otherwise the signs start to rise too early or too late.
  popup.defaultCapacity = 3;

  GameObject& canvas = CreateGameObject("StackCanvas", &car.root->transform());
  canvas.transform().SetLocalPosition({0.0f, top + 0.15f, stackZ});
  canvas.transform().SetLocalScale(Vector3::zero);  // shown only while the stack is full
  auto& canvasController = canvas.AddComponent<CarCanvasController>();
  canvasController.offsetPerExtraLevel = {0.0f, kStackSpacing, 0.0f};
  canvasController.defaultCapacity = 3;
  auto& facing = canvas.AddComponent<Billboard>();
  facing._revertForward = true;  // the quad's face looks along -z
  auto& bar = Part(canvas, "FullBar", PrimitiveType::Quad, Vector3::zero, {1.1f, 0.22f, 1.0f}, Color::white);
  bar.SetMaterial(Material::Create("Unlit", Color(0.95f, 0.2f, 0.15f)));
  bar.SetCastShadows(false);

  GameObject& restore = CreateGameObject("StackRestore", &car.root->transform());
  restore.transform().SetLocalPosition({0.0f, 1.0f, stackZ});
  auto& restorer = restore.AddComponent<StackGoldController>();
  restorer._gemStackItem = gem;
  restorer._goldStackItem = goldItem;
}

}  // namespace

// Creates no objects itself; the car is built when the returned prefab is instantiated, once for
// each copy.
Prefab CrusherCar(CrusherCarModel model, const CrusherCarSettings& settings, const Prefab& gem,
                  const Prefab& goldItem) {
  const int index = static_cast<int>(model);
  // A value outside the table falls back to the first row, the small car.
  const ModelLayout& layout = kModels[index >= 0 && index < kCarModelCount ? index : 0];
  // The callback outlives this call, so the settings and both item prefabs are captured by value;
  // only the table row is held by reference.
  return Prefab(layout.name, [&layout, settings, gem, goldItem](GameObject& root) {
    Built car;
    car.root = &root;
    root.SetLayer(GameLayers::Vehicle);
    auto& hull = root.AddComponent<BoxCollider>();
    hull.SetSize(layout.hull);
    // Raised by half its height so that the box stands on y = 0, the base the other parts are
    // measured from.
    hull.SetCenter({0.0f, 0.5f * layout.hull.y, 0.0f});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(layout.mass);
    // Contacts cannot tip or spin the car, so any turning has to come from code.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& movement = root.AddComponent<CrusherMovementController>();
    movement.maxMovementSpeed = settings.maxMovementSpeed;
    movement.movementSpeedDelta = settings.movementSpeedDelta;
    movement.turnSpeed = settings.turnSpeed;
    movement.brakeFactor = settings.brakeFactor;
    car.movement = &movement;
    root.AddComponent<Player>();
    root.AddComponent<VehicleGrip>();

    BuildBody(car, layout);
    BuildRunningGear(car, layout);
    BuildGrinder(car, layout, settings);
    if (layout.arms) BuildArms(car, layout, settings);
    BuildCrusherElements(car, layout);
    BuildStack(car, layout, settings, gem, goldItem);
    auto& pulse = root.AddComponent<CarUpgradeEffectsController>();
    pulse.scaleTransitionData = {1.0f, 1.15f, 0.15f};
  });
}

}  // namespace cars
