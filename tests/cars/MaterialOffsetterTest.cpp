/*
 * Checks two components that scroll textures by shifting material offsets once per frame. The
 * track version multiplies its speed by the last value raised by the car's movement controller,
 * the simple one uses a constant step. Both take a list of renderer and slot pairs, and the
 * inverted indices refer to positions in that list, not to slot numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/effects/SimpleMaterialOffsetter.h"
#include "game/crusher/effects/TrackMovementController.h"
#include "game/framework/events/EventController.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

class MaterialOffsetter : public EngineTest {
 protected:
  // A renderer with three material slots sharing one material.
  MeshRenderer& MakeTrackRenderer(GameObject& parent) {
    // All three slots hold the same material, so without a copy per slot, scrolling one would move
    // them all.
    auto shared = Material::Create("Track");
    GameObject& go = engine().CreateObject("Tracks", &parent.transform());
    auto& renderer = go.AddComponent<MeshRenderer>(PrimitiveType::Cube);
    renderer.SetSharedMaterials({shared, shared, shared});
    return renderer;
  }
  template <class T>
  T& AddOffsetter(GameObject& host, MeshRenderer* renderer, std::vector<int> slots, std::vector<int> inverted) {
    T& offsetter = host.AddComponent<T>();
    // The order of the slots matters, because it becomes the order of TrackMaterials.
    for (int slot : slots) offsetter.trackMovementDatas.push_back({renderer, slot});
    offsetter.invertedIndices = std::move(inverted);
    return offsetter;
  }
  static float V(const std::shared_ptr<Material>& m) { return m->mainTextureOffset().y; }
};

TEST_F(MaterialOffsetter, TracksScrollByTheLastReportedSpeedEveryFrameInvertedOnesBackwards) {
  engine().BeginBuild();
  GameObject& car = engine().CreateObject("Car");
  car.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& mover = car.AddComponent<CrusherMovementController>();
  MeshRenderer& renderer = MakeTrackRenderer(car);
  auto& tracks = AddOffsetter<TrackMovementController>(renderer.gameObject(), &renderer, {0, 1}, {1});
  tracks.trackMovementSpeed = 0.5f;
  engine().EndBuild();
  mover.SetEnabled(false);  // reports come from the test only

  ASSERT_EQ(tracks.TrackMaterials().size(), 2u);
  EXPECT_NE(tracks.TrackMaterials()[0], tracks.TrackMaterials()[1]) << "the renderer's own slot copies";
  mover.OnMovementSpeedChanged.Raise(0.4f);
  EXPECT_FLOAT_EQ(tracks.TrackSpeedFactor(), 0.4f);
  // Each frame adds 0.4 * 0.5 = 0.2, so three give 0.6 and, inverted, -0.6. Frames of 0.05 s in
  // place of the usual 0.02 s show that time is not a factor.
  StepFrames(3, 0.05f);  // per frame, whatever the frame length
  EXPECT_NEAR(V(tracks.TrackMaterials()[0]), 3 * 0.2f, 1e-5f);
  EXPECT_NEAR(V(tracks.TrackMaterials()[1]), -3 * 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(tracks.TrackMaterials()[0]->mainTextureOffset().x, 0.0f);

  // A speed of 0 stops the scrolling without resetting the offset.
  mover.OnMovementSpeedChanged.Raise(0.0f);
  StepFrames(3);
  EXPECT_NEAR(V(tracks.TrackMaterials()[0]), 0.6f, 1e-5f) << "a standing vehicle does not scroll";
  EXPECT_FLOAT_EQ(V(renderer.materials()[2]), 0.0f) << "slots not listed stay";
}

TEST_F(MaterialOffsetter, TracksFollowADrivingCar) {
  engine().BeginBuild();
  GameObject& car = engine().CreateObject("Car");
  car.AddComponent<Rigidbody>().SetIsKinematic(true);
  car.AddComponent<CrusherMovementController>();
  MeshRenderer& renderer = MakeTrackRenderer(car);
  auto& tracks = AddOffsetter<TrackMovementController>(renderer.gameObject(), &renderer, {0}, {});
  engine().EndBuild();
  StepFrames(1);
  EXPECT_FLOAT_EQ(V(tracks.TrackMaterials()[0]), 0.0f) << "standing still";
  EventController::TriggerEvent(ObservedEventType::InputStarted);
  StepFrames(10);  // the car reports 0.01, 0.02, ... 0.10
  // The reports add up to 0.01 + 0.02 + ... + 0.10 = 0.55 at the default track speed of 1. Using
  // each report one frame late would give 0.45.
  EXPECT_NEAR(V(tracks.TrackMaterials()[0]), 0.55f, 1e-4f);
}

TEST_F(MaterialOffsetter, SimpleOffsetterScrollsAtAConstantStep) {
  engine().BeginBuild();
  GameObject& host = engine().CreateObject("Belt");
  MeshRenderer& renderer = MakeTrackRenderer(host);
  // The slots are listed out of order so that list index 0 and slot 0 are different materials.
  auto& belt = AddOffsetter<SimpleMaterialOffsetter>(host, &renderer, {2, 0}, {0});
  belt.trackMovementSpeed = 0.1f;
  engine().EndBuild();
  StepFrames(4);
  EXPECT_NEAR(V(belt.TrackMaterials()[0]), -0.4f, 1e-5f) << "list index 0 (slot 2) is inverted";
  EXPECT_NEAR(V(belt.TrackMaterials()[1]), 0.4f, 1e-5f);
}

TEST_F(MaterialOffsetter, MissingRendererOrSlotKeepsTheOtherIndices) {
  engine().BeginBuild();
  GameObject& host = engine().CreateObject("Belt");
  MeshRenderer& renderer = MakeTrackRenderer(host);
  auto& belt = host.AddComponent<SimpleMaterialOffsetter>();
  // The first two entries, a null renderer and a slot beyond the three that exist, keep a null
  // place in the list. Dropping them would move the good entry from index 2 to index 0, and it
  // would lose its inversion.
  belt.trackMovementDatas = {{nullptr, 0}, {&renderer, 7}, {&renderer, 1}};
  belt.invertedIndices = {2};
  engine().EndBuild();
  ASSERT_EQ(belt.TrackMaterials().size(), 3u);
  EXPECT_EQ(belt.TrackMaterials()[0], nullptr);
  EXPECT_EQ(belt.TrackMaterials()[1], nullptr);
  StepFrames(2);
  // Two frames at the default speed of 1, inverted, give -2.
  EXPECT_NEAR(V(belt.TrackMaterials()[2]), -2.0f, 1e-5f) << "list index 2 is still the inverted one";
}

}  // namespace
