/*
 * Checks the small helpers of the framework: number remapping, child lookup, object configuration,
 * physics switches, pointer rays, timing and line-by-line file reading. The remap tests are plain
 * tables and need no engine; the others build on EngineTest for scene objects, the captured log or
 * a data directory. The ray test depends on order, because the pointer is moved and a frame
 * stepped before a cast.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerInput.h"
#include "game/framework/Math_Utilities.h"
#include "game/framework/TestUtility.h"
#include "game/framework/TxtParser.h"
#include "game/framework/Utilities.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using MU = Ovek_Framework::Math_Utilities;
using U = Ovek_Framework::Utilities;

TEST(Math_Utilities, RemapMapsClampsAndHandlesAnEmptySourceRange) {
  struct Case {
    float value, aLow, aHigh, bLow, bHigh, expected;
  };
  // The value's share of the source range is carried to the target: 5 is halfway through 0 to 10,
  // so it gives 150. In the falling case, 0.25 gives 1 + 0.25 * (-2) = 0.5.
  const Case cases[] = {
      {5, 0, 10, 100, 200, 150},
      {-3, 0, 10, 100, 200, 100},  // below the range clamps to bLow
      {12, 0, 10, 100, 200, 200},  // above clamps to bHigh
      {7, 4, 4, 100, 200, 100},    // equal aLow and aHigh give bLow
      {0.25f, 0, 1, 1, -1, 0.5f},  // falling target range
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MU::Remap(c.value, c.aLow, c.aHigh, c.bLow, c.bHigh), c.expected) << c.value;
  }
  // An int value mixed with float bounds must still compile and give the float result.
  EXPECT_FLOAT_EQ(MU::Remap(5, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
}

TEST(Math_Utilities, IntegerRemapTruncatesTowardZero) {
  struct Case {
    int32_t value, aLow, aHigh, bLow, bHigh, expected;
  };
  // In the last case the source span is 4294967295, which does not fit in 32 bits, so the
  // calculation needs a wider type. The case before it has an empty source range and gives bLow.
  const Case cases[] = {
      {1, 0, 3, 0, 10, 3},     // 3.33
      {2, 0, 3, 0, 10, 6},     // 6.67
      {1, 0, 3, 0, -10, -3},   // -3.33 toward zero
      {5, 5, 5, 7, 9, 7},
      {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX},  // no overflow at the ends
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MU::Remap(c.value, c.aLow, c.aHigh, c.bLow, c.bHigh), c.expected) << c.value;
  }
}

class Utilities : public EngineTest {};

TEST_F(Utilities, RecursiveFindChildSearchesEachSubtreeBeforeTheNextSibling) {
  GameObject& root = engine().CreateObject("root");
  GameObject& first = engine().CreateObject("first", &root.transform());
  // This X lies two levels below "first", while the next one is a direct child of root. A search
  // level by level would return the direct child instead.
  GameObject& deep = engine().CreateObject("X", &engine().CreateObject("middle", &first.transform()).transform());
  engine().CreateObject("X", &root.transform());
  EXPECT_EQ(U::RecursiveFindChild(root.transform(), "X"), &deep.transform());
  EXPECT_EQ(U::RecursiveFindChild(root.transform(), "nothing"), nullptr);
  EXPECT_EQ(U::RecursiveFindChild(deep.transform(), "X"), nullptr);  // the parent itself is not searched
}

TEST_F(Utilities, GetChildrenListsTheDirectChildrenInOrder) {
  GameObject& root = engine().CreateObject("root");
  Transform& a = engine().CreateObject("a", &root.transform()).transform();
  Transform& b = engine().CreateObject("b", &root.transform()).transform();
  // The grandchild must not show up in the list.
  engine().CreateObject("grandchild", &a);
  EXPECT_THAT(U::GetChildren(root.transform()), ElementsAre(&a, &b));
}

TEST_F(Utilities, WithAndApplyHandTheObjectToTheAction) {
  GameObject& go = engine().CreateObject("configured");
  U::With(go, [](GameObject& g) { g.SetLayer(5); });
  // Apply returns the object, so the name can be read from the result. The layer check below shows
  // that With changed that object too.
  EXPECT_EQ(U::Apply(go, [](GameObject& g) { g.SetName("renamed"); }).name(), "renamed");
  EXPECT_EQ(go.layer(), 5);
  EXPECT_THROW(U::TODO("later"), std::logic_error);
}

TEST_F(Utilities, ForceSwitchesHandTheBodyToTheSimulationOrToCode) {
  Rigidbody& rb = engine().CreateObject("body").AddComponent<Rigidbody>();
  U::DisableForces(&rb);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_FALSE(rb.useGravity());
  U::EnableForces(&rb);
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_TRUE(rb.useGravity());
  // Null is accepted by both switches and does nothing.
  U::EnableForces(nullptr);
  U::DisableForces(nullptr);
}

TEST_F(Utilities, CastRayAtMousePositionHitsWhatIsUnderThePointerOnTheMaskedLayers) {
  GameObject& cam = engine().CreateObject("Camera");
  // CastRayAtMousePosition is given no camera, so this one is tagged as the main camera.
  cam.SetTag(Camera::kMainCameraTag);
  Camera& camera = cam.AddComponent<Camera>();
  GameObject& box = engine().CreateObject("Box");
  box.transform().SetPosition(Vector3(2, 1, 10));
  box.SetLayer(3);
  Collider& collider = box.AddComponent<BoxCollider>();

  int calls = 0;
  auto record = [&](const RaycastHit& hit) {
    ++calls;
    EXPECT_EQ(hit.collider, &collider);
  };
  U::CastRayAtMousePosition(record, LayerMask::Everything);  // no pointer seen yet
  EXPECT_EQ(calls, 0);

  // Projecting the centre of the box gives the screen point where the pointer has to be for the
  // ray to hit it.
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(2, 1, 10));
  ui::MoveTo(engine(), Vector2(screen.x, screen.y));
  StepFrames(1);
  U::CastRayAtMousePosition(record, LayerMask::Of(3));
  EXPECT_EQ(calls, 1);
  // The pointer has not moved, so the layer mask alone keeps the count at 1.
  U::CastRayAtMousePosition(record, LayerMask::Of(4));
  EXPECT_EQ(calls, 1);

  ui::MoveTo(engine(), Vector2(10, 10));  // a corner of the screen, beside the box
  StepFrames(1);
  // With all layers allowed, a miss can come only from the pointer's position.
  U::CastRayAtMousePosition(record, LayerMask::Everything);
  EXPECT_EQ(calls, 1);
}

class TestUtility : public EngineTest {};

TEST_F(TestUtility, MeasuredActionsRunOnceAndLogTheirNameAndMilliseconds) {
  using TU = Ovek_Framework::TestUtility;
  int runs = 0;
  TU::MeasureExecutionTimeDateTime([&] { ++runs; }, "wall");
  TU::MeasureExecutionTimeTickCount([&] { ++runs; }, "ticks");
  TU::MeasureExecutionTimeStopwatch([&] { ++runs; }, "watch");
  EXPECT_EQ(runs, 3);
  // Stops the test here if the count is wrong, since the loop below indexes three entries.
  ASSERT_EQ(logCapture().entries().size(), 3u);
  const char* names[] = {"wall", "ticks", "watch"};
  for (size_t i = 0; i < 3; ++i) {
    // MatchesRegex has to match the whole text, so anything before or after the tags fails, and so
    // does a fraction in the milliseconds.
    EXPECT_THAT(logCapture().entries()[i].text,
                ::testing::MatchesRegex(std::string("<color=#CCCCCC>") + names[i] + ": [0-9]+</color>"));
  }
}

class TxtParser : public EngineTest {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path path = test().dataDir() / "lines.txt";
    // Binary mode keeps "\r\n" and "\n" as written on every platform. The temporary stream closes
    // at the end of this statement, so the file is complete before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(TxtParser, ParseYieldsEachLineThenEndsAndClosesTheFile) {
  Ovek_Framework::TxtParser parser;
  // Mixes both line endings and leaves the last line without one: the "\r" must be dropped and
  // "three" still be yielded.
  auto lines = parser.Parse(Write("one\ntwo\r\nthree"));
  EXPECT_FALSE(lines.isOpen());  // nothing is opened before the first step
  std::vector<std::string> read;
  for (const std::string& line : lines) {
    EXPECT_TRUE(lines.isOpen());
    read.push_back(line);
  }
  EXPECT_THAT(read, ElementsAre("one", "two", "three"));
  EXPECT_FALSE(lines.isOpen());
}

TEST_F(TxtParser, AbandoningTheSequenceOrAMissingFileIsHarmless) {
  Ovek_Framework::TxtParser parser;
  {
    // The inner block destroys the sequence after one line, while its file is still open.
    auto lines = parser.Parse(Write("a\nb\n"));
    auto it = lines.begin();
    EXPECT_EQ(*it, "a");
    EXPECT_TRUE(lines.isOpen());
  }
  int count = 0;
  // A missing file gives a sequence without lines rather than an exception.
  for (const std::string& line : parser.Parse(test().dataDir() / "absent.txt")) count += !line.empty();
  EXPECT_EQ(count, 0);
}
