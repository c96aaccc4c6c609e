/*
 * Checks that a label turns towards the main camera during a frame, with and without the height
 * difference and with the direction reversed. A test places a camera and a label, steps one frame
 * and compares the label's forward vector with the expected direction.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/crusher/camera/Billboard.h"
#include "tests/support/EngineTest.h"

namespace {

class Billboard : public EngineTest {
 protected:
  void MakeCamera(const Vector3& position) {
    GameObject& go = engine().CreateObject("Main Camera");
    go.SetTag(Camera::kMainCameraTag);
    go.AddComponent<Camera>();
    go.transform().SetPosition(position);
  }
  ::Billboard& MakeBillboard(const Vector3& position, bool ignoreY, bool revert) {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Label");
    go.transform().SetPosition(position);
    ::Billboard& billboard = go.AddComponent<::Billboard>();
    billboard._ignoreY = ignoreY;
    billboard._revertForward = revert;
    engine().EndBuild();
    return billboard;
  }
};

TEST_F(Billboard, FacesTheMainCameraAfterTheFrame) {
  struct Case {
    bool ignoreY;
    bool revert;
    Vector3 forward;
  };
  // Camera minus label is (0, 6, -8), of length 10, so forward is (0, 0.6, -0.8). Without y only
  // (0, 0, -8) is left, which is Vector3::back; revert negates either result.
  const Vector3 toCamera = Vector3(0.0f, 6.0f, -8.0f).normalized();
  for (const Case& c : {Case{false, false, toCamera}, Case{true, false, Vector3::back},
                        Case{false, true, -toCamera}, Case{true, true, Vector3::forward}}) {
    // Each case adds its own main camera, so it needs an engine without the previous one.
    Restart();
    MakeCamera({2.0f, 7.0f, -5.0f});
    ::Billboard& billboard = MakeBillboard({2.0f, 1.0f, 3.0f}, c.ignoreY, c.revert);
    StepFrames(1);
    EXPECT_LT(Vector3::Distance(billboard.transform().forward(), c.forward), 1e-4f)
        << "ignoreY " << c.ignoreY << " revert " << c.revert;
    EXPECT_GT(billboard.transform().up().y, 0.0f) << "world up stays up";
  }
}

TEST_F(Billboard, PicksUpACameraMadeAfterIt) {
  ::Billboard& billboard = MakeBillboard(Vector3::zero, false, false);
  StepFrames(1);
  // With no camera the label keeps its rotation, and the later frame must still find the new one.
  EXPECT_EQ(billboard.transform().rotation(), Quaternion::identity);
  MakeCamera({5.0f, 0.0f, 0.0f});
  StepFrames(1);
  EXPECT_LT(Vector3::Distance(billboard.transform().forward(), Vector3::right), 1e-4f);
}

}  // namespace
