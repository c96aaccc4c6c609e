/*
 * Checks the camera's conversions between world, viewport and screen, and how the main camera and
 * the screen size are chosen. Expected positions are worked out from the camera's transform and
 * plain trigonometry rather than from its own matrices, so both sides are independent. Screen
 * points carry pixels in x and y, with y growing upwards, and the depth along the view axis in z.
 * One test then ties the matrices used for drawing to the same results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

struct Pose {
  Vector3 position;
  Vector3 euler;
};

// The first pose hides sign and order mistakes because nothing is turned, so the others add pitch
// and yaw, and the last one roll as well.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 5, -10}, {20, 30, 0}},
    {{-7, 12, 4}, {55, -140, 10}},
};

}  // namespace

class RenderCamera : public EngineTest {
 protected:
  // Each call adds another camera that stays in the scene, and the default tag makes it a
  // candidate for Camera::main().
  Camera& MakeCamera(const Pose& pose, const char* tag = Camera::kMainCameraTag) {
    GameObject& go = engine().CreateObject("Camera");
    go.SetTag(tag);
    go.transform().SetPosition(pose.position);
    go.transform().SetEulerAngles(pose.euler);
    return go.AddComponent<Camera>();
  }
};

TEST_F(RenderCamera, DefaultsArePortraitSixtyDegreesAndNearFar) {
  Camera& cam = MakeCamera(kPoses[0]);
  EXPECT_EQ(cam.pixelWidth(), 1080);
  EXPECT_EQ(cam.pixelHeight(), 1920);
  EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(cam.nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(cam.farClipPlane(), 1000.0f);
}

TEST_F(RenderCamera, PointsAheadAndOnTheFrustumEdgesLandOnTheScreenCentreAndEdges) {
  struct Picture {
    float fov;
    int width, height;
  };
  // Portrait, landscape and square pictures, so that swapping width and height cannot go
  // unnoticed.
  for (const Picture pic :
       {Picture{60, 1080, 1920}, Picture{40, 1920, 1080}, Picture{90, 500, 500}}) {
    for (const Pose& pose : kPoses) {
      SCOPED_TRACE(::testing::Message() << "fov " << pic.fov << " pose " << pose.position.x);
      Camera& cam = MakeCamera(pose);
      cam.SetFieldOfView(pic.fov);
      cam.SetPixelSize(pic.width, pic.height);
      const Transform& t = cam.transform();
      const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
      const float d = 7.5f;
      // The field of view is the full vertical angle, so half of it spans half the height; the
      // width follows from the aspect ratio. At 90 degrees and depth 7.5 the tangent is 1, and in
      // the square picture both halves are 7.5.
      const float halfHeight = d * std::tan(pic.fov * 0.5f * Mathf::Deg2Rad);
      const float halfWidth = halfHeight * w / h;
      const Vector3 ahead = t.position() + t.forward() * d;
      EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(ahead), {w / 2, h / 2, d}, 1e-2f));
      EXPECT_TRUE(
          VecNear(cam.WorldToScreenPoint(ahead + t.up() * halfHeight), {w / 2, h, d}, 1e-2f));
      EXPECT_TRUE(
          VecNear(cam.WorldToScreenPoint(ahead - t.up() * halfHeight), {w / 2, 0, d}, 1e-2f));
      EXPECT_TRUE(
          VecNear(cam.WorldToScreenPoint(ahead + t.right() * halfWidth), {w, h / 2, d}, 1e-2f));
      // The upper left corner is (0, 1) in viewport units. The tolerance is tighter than for
      // pixels because the whole range is only 1.
      EXPECT_TRUE(
          VecNear(cam.WorldToViewportPoint(ahead - t.right() * halfWidth + t.up() * halfHeight),
                  {0, 1, d}, 1e-5f));
    }
  }
}

TEST_F(RenderCamera, DepthIsTheDistanceAlongTheViewAxisAndNegativeBehind) {
  Camera& cam = MakeCamera(kPoses[1]);
  const Transform& t = cam.transform();
  // Sideways offsets change nothing about the depth.
  const Vector3 p = t.position() + t.forward() * 4.0f + t.right() * 1.5f - t.up() * 0.5f;
  // The straight distance to this point is about 4.30, so a camera that returned distance instead
  // of depth would fail.
  EXPECT_NEAR(cam.WorldToScreenPoint(p).z, 4.0f, 1e-4f);
  const Vector3 behind = t.position() - t.forward() * 3.0f + t.right() * 0.25f;
  EXPECT_NEAR(cam.WorldToScreenPoint(behind).z, -3.0f, 1e-4f);
  // A point in the camera's own plane stays finite.
  const Vector3 beside = cam.WorldToScreenPoint(t.position() + t.right());
  // The depth is 0 here, where a plain perspective divide would not give finite numbers. Which
  // values come out is left open.
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(RenderCamera, ScreenPointToRayStartsOnTheNearPlaneAndRunsThroughThePixel) {
  for (const Pose& pose : kPoses) {
    Camera& cam = MakeCamera(pose);
    for (const Vector2 screen :
         {Vector2(540, 960), Vector2(0, 0), Vector2(1080, 1920), Vector2(100, 1500)}) {
      SCOPED_TRACE(::testing::Message() << "screen " << screen.x << ", " << screen.y);
      const Ray ray = cam.ScreenPointToRay(screen);
      EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
      // The ray starts at depth 0.3, the default near plane, and not at the camera's position.
      EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(ray.origin), {screen.x, screen.y, 0.3f}, 2e-2f));
      // Points at any distance along the ray must fall on the same pixel, which is what picking by
      // ray relies on.
      for (float distance : {1.0f, 10.0f, 200.0f}) {
        const Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(distance));
        EXPECT_NEAR(s.x, screen.x, 0.05f);
        EXPECT_NEAR(s.y, screen.y, 0.05f);
        EXPECT_GT(s.z, 0.3f);
      }
    }
    const Ray centre = cam.ScreenPointToRay({540, 960});
    EXPECT_TRUE(VecNear(centre.direction, cam.transform().forward(), 1e-5f));
  }
}

TEST_F(RenderCamera, ScreenToWorldPointInvertsWorldToScreenPoint) {
  Camera& cam = MakeCamera(kPoses[2]);
  const Transform& t = cam.transform();
  for (const Vector3 local : {Vector3(0, 0, 5), Vector3(1, -2, 9), Vector3(-3, 4, 30)}) {
    // The offset is turned but not scaled, so its z is exactly the depth expected on screen.
    const Vector3 world = t.position() + t.rotation() * local;
    const Vector3 screen = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f);
    // The way back needs the depth in z; x and y alone would only fix a line through the scene.
    EXPECT_TRUE(VecNear(cam.ScreenToWorldPoint(screen), world, 2e-3f));
    EXPECT_TRUE(VecNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world, 2e-3f));
  }
}

TEST_F(RenderCamera, OrthographicViewIgnoresDistance) {
  Camera& cam = MakeCamera(kPoses[1]);
  cam.SetOrthographic(true);
  // The size is half the visible height. With an aspect of 800 / 400 = 2 the half width is 8,
  // which is why 8 units to the right reach the picture's edge.
  cam.SetOrthographicSize(4.0f);
  cam.SetPixelSize(800, 400);
  const Transform& t = cam.transform();
  for (float d : {2.0f, 50.0f}) {
    const Vector3 top = t.position() + t.forward() * d + t.up() * 4.0f;
    EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(top), {400, 400, d}, 1e-2f));
    const Vector3 right = t.position() + t.forward() * d + t.right() * 8.0f;
    EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(right), {800, 200, d}, 1e-2f));
  }
  const Ray ray = cam.ScreenPointToRay({0, 0});
  EXPECT_TRUE(VecNear(ray.direction, t.forward(), 1e-5f));
  // The rays run parallel to the view and start on the near plane, so 20 units along this one lie
  // at depth 0.3 + 20 = 20.3.
  EXPECT_TRUE(VecNear(cam.WorldToScreenPoint(ray.GetPoint(20)), {0, 0, 20.3f}, 1e-2f));
}

TEST_F(RenderCamera, RendererMatricesAgreeWithTheConversions) {
  Camera& cam = MakeCamera(kPoses[2]);
  const Vector3 world = cam.transform().TransformPoint({1, 2, 12});
  // What the renderer does with a vertex: clip = P * V * p, then the viewport transform.
  const Vector4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector3 screen = cam.WorldToScreenPoint(world);
  // Dividing by w gives -1 to 1, and this step maps it to pixels; 0 becomes 540, the middle of
  // 1080.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1080, screen.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 1920, screen.y, 1e-2f);
  // A point between the near and far planes has to stay inside the depth range of -1 to 1.
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
  EXPECT_TRUE(cam.worldToCameraMatrix() * cam.cameraToWorldMatrix() == Matrix4x4::identity);
}

TEST_F(RenderCamera, DegenerateSettingsStayUsable) {
  Camera& cam = MakeCamera(kPoses[0]);
  // Sizes below one pixel are raised to 1, which keeps the aspect ratio free of a division by
  // zero.
  cam.SetPixelSize(0, -5);
  EXPECT_EQ(cam.pixelWidth(), 1);
  EXPECT_EQ(cam.pixelHeight(), 1);
  cam.SetNearClipPlane(0.0f);
  cam.SetFarClipPlane(-1.0f);
  for (float fov : {0.0f, 500.0f}) {
    cam.SetFieldOfView(fov);
    EXPECT_GT(cam.fieldOfView(), 0.0f);
    EXPECT_LT(cam.fieldOfView(), 180.0f);
    EXPECT_GT(cam.nearClipPlane(), 0.0f);
    const Matrix4x4 projection = cam.projectionMatrix();
    // The matrix has to stay invertible, or screen points could not be turned back into rays.
    EXPECT_NE(projection.determinant(), 0.0f);
    for (float m : projection.m) EXPECT_TRUE(std::isfinite(m));
    // On a picture of one pixel the centre is (0.5, 0.5), and the camera looks straight along z
    // from the origin.
    EXPECT_TRUE(VecNear(cam.WorldToScreenPoint({0, 0, 0.5f}), {0.5f, 0.5f, 0.5f}, 1e-4f));
    EXPECT_TRUE(VecNear(cam.ScreenPointToRay({0.5f, 0.5f}).direction, Vector3::forward, 1e-4f));
  }
}

TEST_F(RenderCamera, MainIsTheFirstLiveTaggedCameraElseTheFirstLiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& plain = MakeCamera(kPoses[0], "Untagged");
  // An untagged camera serves only as long as no live tagged one exists.
  EXPECT_EQ(Camera::main(), &plain);
  Camera& tagged = MakeCamera(kPoses[1]);
  Camera& second = MakeCamera(kPoses[2]);
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // An inactive object rules its camera out just as disabling the component does.
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &plain);
  tagged.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &tagged);
  Destroy(&tagged.gameObject());
  // Lets the destruction go through; the second camera is still inactive, so the untagged one is
  // left.
  StepFrames(1);
  EXPECT_EQ(Camera::main(), &plain);
}

TEST_F(RenderCamera, ScreenSizeReachesCamerasThatHaveNoSizeOfTheirOwn) {
  Camera& follower = MakeCamera(kPoses[0]);
  Camera& fixed = MakeCamera(kPoses[1]);
  // A size set on the camera itself takes precedence over later screen sizes.
  fixed.SetPixelSize(320, 240);
  RenderRegistry& registry = engine().System<RenderRegistry>();
  registry.SetScreenSize(540, 960);
  EXPECT_EQ(follower.pixelWidth(), 540);
  EXPECT_EQ(follower.pixelHeight(), 960);
  EXPECT_EQ(fixed.pixelWidth(), 320);
  // A camera created after the change picks up the current screen size too.
  Camera& late = MakeCamera(kPoses[2]);
  EXPECT_EQ(late.pixelWidth(), 540);
  EXPECT_EQ(late.pixelHeight(), 960);
}
