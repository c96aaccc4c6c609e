/*
 * Checks what launching a gold bar sets off: one gold item is counted, the beam stops, and the
 * model flies to the camera, shifts sideways and shrinks away. The fixture builds the bar with
 * short delays so that the tests can sample the flight between its legs. Launch and GetStackItem
 * both start it, and the steps after that play out only as simulated time advances.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/GoldBarPoopUp.h"
#include "game/economy/GoldCurrency.h"
#include "game/stack/PickupItemDetector.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;

namespace suite {

// A bar in the quarry at (0, 0, 5) with its beam playing, a main camera and the gold-item counter.
class GoldBar : public EngineTest {
 protected:
  // The counter object exists before the bar is built. The model is hidden only after EndBuild, so
  // a test that later finds it active knows that the launch showed it.
  void SetUp() override {
    goldItems = &engine().CreateObject("GoldItems").AddComponent<GoldCurrency>();
    engine().BeginBuild();
    GameObject& go = *Instantiate(GoldBarPrefab(), Vector3{0, 0, 5}, Quaternion::identity);
    bar = go.GetComponent<::GoldBar>();
    beam = &engine().CreateObject("Beam", &go.transform()).AddComponent<ParticleSystem>();
    bar->beamPS = beam;
    bar->cameraPosition = {0, -1, 3};
    bar->cameraRotation = {0, 180, 0};
    bar->cameraPositionOffset = {1, 0, 0};
    bar->cameraTransitionDelay = 0.1f;
    bar->cameraTransitionDuration = 0.3f;
    bar->cameraOffsetDelay = 0.1f;
    bar->cameraOffsetDuration = 0.3f;
    bar->PickUpped += Multicast<>::HandlerType([this] { ++pickUps; });
    engine().EndBuild();
    bar->_model->gameObject().SetActive(false);
    bar->ToggleBeamVFX(true);
  }
  // Not part of SetUp: a test that needs the flight to the camera calls this before launching, and
  // the others run without a main camera.
  Camera& MakeCamera() {
    GameObject& eye = engine().CreateObject("Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 10, -10});
    return eye.AddComponent<Camera>();
  }

  GoldCurrency* goldItems = nullptr;
  ::GoldBar* bar = nullptr;
  ParticleSystem* beam = nullptr;
  int pickUps = 0;
};

TEST_F(GoldBar, TheBeamShowsWhileTheBlockCanBeBroken) {
  EXPECT_TRUE(beam->isPlaying());
  bar->ToggleBeamVFX(false);
  EXPECT_FALSE(beam->isPlaying());
  // Stopping also removes the particles already in the air, not just the emission.
  EXPECT_EQ(beam->particleCount(), 0);
}

TEST_F(GoldBar, LaunchingGivesOneGoldItemAndFliesTheModelToTheCamera) {
  Camera& camera = MakeCamera();
  StepFrames(1);
  bar->GetStackItem(nullptr);  // the block's destroyed notification
  EXPECT_TRUE(bar->IsLaunched());
  EXPECT_FALSE(beam->isPlaying());
  Transform& model = *bar->_model;
  EXPECT_TRUE(model.gameObject().activeSelf());
  // The model becomes a child of the camera, so the local positions checked below are relative to
  // the view.
  EXPECT_EQ(model.parent(), &camera.transform());
  StackItem& gold = *bar->_stackItem;
  EXPECT_EQ(gold.CurrentItemState(), StackItemState::PickedUp);
  // The collider is left on as a trigger although the item already counts as picked up, so a
  // detector can still find it.
  EXPECT_TRUE(gold.GetCollider()->enabled());
  EXPECT_TRUE(gold.GetCollider()->isTrigger());
  EXPECT_EQ(goldItems->Value(), 1);
  EXPECT_EQ(pickUps, 1);

  // The first leg ends at 0.1 + 0.3 = 0.4 s and the second starts after another 0.1 s, so 0.45 s
  // falls in the pause between them.
  StepSeconds(0.45f);  // delay and first leg
  EXPECT_EQ(model.localPosition(), Vector3(0, -1, 3));
  StepSeconds(0.7f);   // offset delay, second leg, shrink
  EXPECT_FALSE(model.gameObject().activeSelf());
  // The offset is added to the first target: (0, -1, 3) + (1, 0, 0).
  EXPECT_EQ(model.localPosition(), Vector3(1, -1, 3));
  EXPECT_EQ(model.localScale(), Vector3::zero);
}

TEST_F(GoldBar, ABarLaunchesOnceEvenAfterAReset) {
  bar->Launch();
  // ResetSelf does not make the bar launchable again, so three launches still give one item and
  // one event.
  bar->ResetSelf();
  bar->Launch();
  bar->Launch();
  EXPECT_EQ(goldItems->Value(), 1);
  EXPECT_EQ(pickUps, 1);
}

TEST_F(GoldBar, WithoutACameraTheModelStaysWhereItIs) {
  bar->Launch();
  EXPECT_EQ(bar->_model->parent(), &bar->transform());
  EXPECT_EQ(goldItems->Value(), 1);
  StepSeconds(1.5f);
  // The sequence runs to its end without a camera too, and the model is hidden as usual.
  EXPECT_FALSE(bar->_model->gameObject().activeSelf());
}

TEST_F(GoldBar, TheGoldBarNoticeOpensWhenThereIsOne) {
  GameObject& notice = engine().CreateObject("Notice");
  auto& group = notice.AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  notice.AddComponent<GoldBarPoopUp>()._canvasGroup = &group;
  bar->Launch();
  StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST_F(GoldBar, ThePlayersDetectorTakesTheLaunchedGoldIntoTheStack) {
  ::StackController& stack = MakeStack(engine(), {.player = true}, "Player", [](GameObject& car) {
    car.transform().SetPosition({0, 0, 5});
    GameObject& zone = car.engine().CreateObject("Detector", &car.transform());
    zone.AddComponent<BoxCollider>().SetSize({3, 3, 3});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<PickupItemDetector>();
  });
  StepFrames(2);
  // Car and bar share a position, so this shows that the detector does not take the gold before
  // the launch.
  ASSERT_TRUE(stack.IsEmpty());
  bar->Launch();
  StepFrames(2);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.GetStackItems()[0].get(), bar->_stackItem.get());
  EXPECT_EQ(goldItems->Value(), 1);  // counted once, by the launch
}

}  // namespace suite
