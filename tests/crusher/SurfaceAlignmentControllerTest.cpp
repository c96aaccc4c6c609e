/*
 * Lets a car's body tilt to a slope and checks how its rotation settles. The fixture builds slope,
 * car and child body with a chosen ground mask, so one test finds the slope and the other masks it
 * out. Frames are then stepped and the body's axes compared with the slope's.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/SurfaceAlignmentController.h"
#include "tests/support/EngineTest.h"

namespace {

class SurfaceAlignmentController : public EngineTest {
 protected:
  // A slope rolled 20 degrees about z under a car turned 45 degrees; the aligned body is a child.
  ::SurfaceAlignmentController& MakeCarOnSlope(LayerMask groundMask) {
    GameObject& slope = engine().CreateObject("Slope");
    slope.SetLayer(GameLayers::Floor);
    slope.transform().SetRotation(Quaternion::Euler(0, 0, 20));
    slope.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    GameObject& car = engine().CreateObject("Car");
    car.transform().SetPosition({0, 1, 0});
    car.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject& body = engine().CreateObject("Body", &car.transform());
    auto& alignment = body.AddComponent<::SurfaceAlignmentController>();
    alignment.groundLayerMask = groundMask;
    alignment.alignmentSpeed = 5.0f;
    return alignment;
  }
};

TEST_F(SurfaceAlignmentController, BodyTiltsToTheGroundAndKeepsTheCarsHeading) {
  ::SurfaceAlignmentController& body = MakeCarOnSlope(LayerMask::Of(GameLayers::Floor));
  // The normal leans 20 degrees from vertical, which is also the starting error, since the car is
  // only turned about y.
  const Vector3 normal = Quaternion::Euler(0, 0, 20) * Vector3::up;
  StepFrames(5);
  const float early = Vector3::Angle(body.transform().up(), normal);
  EXPECT_GT(early, 1.0f) << "eases, no jump";
  StepFrames(300);
  EXPECT_LT(Vector3::Angle(body.transform().up(), normal), 0.5f);
  // A local yaw of zero means the heading comes from the car alone.
  EXPECT_NEAR(body.transform().localEulerAngles().y, 0.0f, 1e-3f);
  // The tilted forward axis has a vertical part, so y is dropped to compare headings only.
  const Vector3 flatForward = Vector3(body.transform().forward().x, 0, body.transform().forward().z).normalized();
  EXPECT_LT(Vector3::Angle(flatForward, Quaternion::Euler(0, 45, 0) * Vector3::forward), 1.0f);
}

TEST_F(SurfaceAlignmentController, WithoutGroundUnderItNothingChanges) {
  ::SurfaceAlignmentController& body = MakeCarOnSlope(LayerMask::Of(GameLayers::Block));
  // The slope's layer is Floor and the mask holds Block.
  StepFrames(50);
  EXPECT_EQ(body.transform().localRotation(), Quaternion::identity);
}

}  // namespace
