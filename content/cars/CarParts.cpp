/*
 * Assembles car parts from primitive meshes, each placed in its parent's local space. Moving parts
 * get an unscaled object that turns, with the scaled meshes as its children, so spinning does not
 * distort them. Builders return or append plain pointers into the scene, which the caller then
 * wires into the car's controllers.
 */
#include "content/cars/CarParts.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/crusher/cars/Ovek_Rotator.h"

using Ovek_Framework::Ovek_Rotator;

namespace cars::parts {

namespace {
const Color kSteel(0.62f, 0.64f, 0.68f);
const Color kTooth(0.35f, 0.36f, 0.4f);
const Color kTyre(0.12f, 0.12f, 0.13f);
const Color kHub(0.55f, 0.55f, 0.55f);
}  // namespace

MeshRenderer& Part(GameObject& parent, const std::string& name, PrimitiveType mesh, const Vector3& position,
                   const Vector3& scale, const Color& colour, const Vector3& euler) {
  GameObject& part = CreateGameObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(euler);
  part.transform().SetLocalScale(scale);
  return part.AddComponent<MeshRenderer>(mesh, Material::Create("Standard", colour));
}

Ovek_Rotator& Saw(GameObject& parent, const std::string& name, const Vector3& position, float radius,
                  std::vector<MeshRenderer*>& blades) {
  GameObject& hub = CreateGameObject(name, &parent.transform());
  hub.transform().SetLocalPosition(position);
  auto& rotator = hub.AddComponent<Ovek_Rotator>();
  rotator.rotationVector = Vector3::right;
  // A cylinder is 2 high along its y: turned onto x, its y scale is half the disc's thickness.
  blades.push_back(&Part(hub, "Disc", PrimitiveType::Cylinder, Vector3::zero, {2.0f * radius, 0.03f, 2.0f * radius},
                         kSteel, {0.0f, 0.0f, 90.0f}));
  // Each tooth is centred on the rim, so half of its 0.12 height sticks out: a radius of 0.3 puts
  // it between 0.24 and 0.36. At 0.07 it is also slightly thicker than the 0.06 disc.
  for (int side : {-1, 1}) {
    blades.push_back(&Part(hub, side < 0 ? "ToothLow" : "ToothHigh", PrimitiveType::Cube,
                           {0.0f, side * radius, 0.0f}, {0.07f, 0.12f, 0.12f}, kTooth));
  }
  return rotator;
}

Drum CrusherDrum(GameObject& parent, const std::string& name, float width, float radius, int teeth,
                 const Color& colour) {
  GameObject& element = CreateGameObject(name, &parent.transform());
  // The spin sits on a child so that turning and the pop-in scale act on different transforms.
  GameObject& spin = CreateGameObject(name + "Spinner", &element.transform());
  auto& spinner = spin.AddComponent<Ovek_Rotator>();
  spinner.rotationVector = Vector3::right;
  Part(spin, "Drum", PrimitiveType::Cylinder, Vector3::zero, {2.0f * radius, 0.5f * width, 2.0f * radius}, colour,
       {0.0f, 0.0f, 90.0f});
  for (int i = 0; i < teeth; ++i) {
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
    // Cycles the teeth through three positions across the drum: a width of 0.9 gives x of -0.3, 0
    // and 0.3, then starts again.
    const float x = width * (static_cast<float>(i % 3) - 1.0f) / 3.0f;
    // The arm sits on the axle and carries the angle, so its tooth needs only an offset along the
    // arm's y. With radius 0.16 the tooth is centred at 0.2 and reaches from 0.13 to 0.27, its
    // foot sunk into the drum.
    GameObject& arm = CreateGameObject(fmt::format("ToothArm_{}", i), &spin.transform());
    arm.transform().SetLocalEulerAngles({angle, 0.0f, 0.0f});
    Part(arm, fmt::format("Tooth_{}", i), PrimitiveType::Cube, {x, radius + 0.04f, 0.0f}, {0.12f, 0.14f, 0.1f},
         kTooth);
  }
  return {&element, &spinner};
}

void WheelPairs(GameObject& parent, float halfTrack, float radius, const std::vector<float>& zs,
                std::vector<Transform*>& wheels) {
  for (size_t i = 0; i < zs.size(); ++i) {
    for (int side : {-1, 1}) {
      GameObject& wheel = CreateGameObject(fmt::format("Wheel_{}_{}", i, side < 0 ? "L" : "R"), &parent.transform());
      // A centre one radius up makes the tyre touch the parent's y = 0.
      wheel.transform().SetLocalPosition({side * halfTrack, radius, zs[i]});
      // Lying on its side: the cylinder's own y is the axle.
      wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
      Part(wheel, "Tyre", PrimitiveType::Cylinder, Vector3::zero, {2.0f * radius, 0.09f, 2.0f * radius}, kTyre);
      // A bar rather than a disc, so the turning shows; at 0.2 wide it stands 0.01 out of each
      // side of the 0.18 tyre.
      Part(wheel, "Hub", PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {radius, 0.2f, 0.25f * radius}, kHub);
      // Order is left then right for each axle, so the right wheel of the second axle is entry 3.
      wheels.push_back(&wheel.transform());
    }
  }
}

ParticleSystem& BladeSmoke(GameObject& parent, const Vector3& position) {
  GameObject& go = CreateGameObject("BladeSmoke", &parent.transform());
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // rising
  auto& smoke = go.AddComponent<ParticleSystem>();
  smoke.main.playOnAwake = false;
  smoke.main.loop = true;
  smoke.main.duration = 1.0f;
  smoke.main.startLifetime = {0.4f, 0.8f};
  smoke.main.startSpeed = {0.6f, 1.2f};
  smoke.main.startSize = {0.12f, 0.25f};
  smoke.main.startColor = {Color(0.55f, 0.55f, 0.55f, 0.8f), Color(0.75f, 0.72f, 0.68f, 0.6f)};
  // Smoke already emitted stays where it was while the car drives on.
  smoke.main.simulationSpace = ParticleSystemSimulationSpace::World;
  // At 30 a second and at most 0.8 seconds of life about 24 are alive, well under this cap.
  smoke.main.maxParticles = 60;
  smoke.emission.rateOverTime = 30.0f;
  smoke.shape.shapeType = ParticleSystemShapeType::Cone;
  smoke.shape.radius = 0.3f;
  smoke.shape.angle = 30.0f;
  return smoke;
}

}  // namespace cars::parts
