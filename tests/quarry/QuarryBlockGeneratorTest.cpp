/*
 * Checks the quarry the generator builds: how hard each layer is, where its blocks lie, which
 * cells are left out and what happens when templates run short. The difficulty rule is tested as a
 * plain function, the rest by building a scene and inspecting its objects and log. Saved stats and
 * occluders have to exist before generation, so tests store the stats first or pass a callback
 * that places the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/quarry/QuarryTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace quarry_test;

class QuarryBlockGenerator : public EngineTest {};

TEST_F(QuarryBlockGenerator, LayerInteractionLevelsFollowTheCrusherRange) {
  struct Case {
    int32_t range, layers;
    std::vector<int32_t> levels;
  };
  // Levels start one below the range and the last layer is raised by one. With more than three
  // layers there is another raise after layer 2, so range 4 over six layers gives 3, 3, 3, 4, 4,
  // 5. With four layers both raises fall on the same layer and count once. Nothing is clamped at
  // zero, so range 0 starts at -1.
  const std::vector<Case> cases = {
      {4, 3, {3, 3, 4}},          {4, 6, {3, 3, 3, 4, 4, 5}}, {4, 5, {3, 3, 3, 4, 5}},
      {4, 4, {3, 3, 3, 4}},       {4, 2, {3, 4}},             {4, 1, {4}},
      {0, 3, {-1, -1, 0}},        {1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", layers " << c.layers);
    bool levelIsUp = false;
    EXPECT_EQ(::QuarryBlockGenerator::LayerInteractionLevels(c.range, c.layers, levelIsUp), c.levels);
    // The flag is set for a quarry of at least one layer, even when it is too short for the extra
    // raise, and stays false for none.
    EXPECT_EQ(levelIsUp, c.layers > 0);
  }
  // The raise after layer 2 happens once in a generator's life.
  bool raised = true;
  EXPECT_EQ(::QuarryBlockGenerator::LayerInteractionLevels(4, 6, raised), (std::vector<int32_t>{3, 3, 3, 3, 3, 4}));
}

TEST_F(QuarryBlockGenerator, BuildsNamedLayersBelowTheGeneratorWithLevelledBlocks) {
  GameStatsController::StatsState stats;
  // Range 4 over three layers gives the levels 3, 3, 4 expected below.
  stats.crusherRangeLevel = 4;
  PlayerPrefsWrapper::SetString("StatsState", ToJson(stats));
  QuarryScene scene = BuildQuarry(engine(), {.xCells = 3, .zCells = 2, .layers = 3, .origin = {10.0f, 5.0f, -2.0f}});

  const auto& layers = scene.generator->ListParentBlocks();
  ASSERT_EQ(layers.size(), 3u);
  const std::vector<int32_t> levels = {3, 3, 4};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    GameObject* layer = layers[static_cast<size_t>(k)].get();
    EXPECT_EQ(layer->name(), fmt::format("Level_{}", k));
    EXPECT_EQ(layer->transform().parent(), &scene.generator->transform());
    EXPECT_EQ(layer->transform().position(), Vector3(10.0f, 5.0f - k, -2.0f));
    ASSERT_EQ(layer->transform().childCount(), 6);
    // Outer loop x, inner loop z.
    Transform* cell = layer->transform().GetChild(2);
    EXPECT_EQ(cell->gameObject().name(), fmt::format("Block_1_0_{}", k));
    EXPECT_EQ(cell->position(), Vector3(11.0f, 5.0f - k, -2.0f));
    for (Transform* child : layer->transform().children()) {
      EXPECT_EQ(child->GetComponent<DirtBlock>()->InteractionTargetLevel(), levels[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(scene.container->GetQuarryLevels()[static_cast<size_t>(k)].GetAllBlocks().size(), 6u);
  }
  // One bare count per layer on the error log.
  EXPECT_EQ(std::count_if(logCapture().entries().begin(), logCapture().entries().end(),
                          [](const LogEntry& e) { return e.level == LogLevel::Error && e.text == "6"; }),
            3);
}

TEST_F(QuarryBlockGenerator, OccludersOnTheMaskCarveCellsOthersDoNot) {
  // An occluder wall over column x = 0 and, on another layer, one over column x = 2.
  QuarryScene scene = BuildQuarry(engine(), {.xCells = 3, .zCells = 3, .layers = 2}, [this] {
    GameObject& carve = engine().CreateObject("Occluder");
    carve.SetLayer(GameLayers::Occluder);
    carve.transform().SetPosition({0.0f, 3.0f, 1.0f});
    // Centred on x = 0 and z = 1, the box spans x from -0.3 to 0.3 and z from -0.5 to 2.5. That
    // covers the three cells of the first column without touching the column at x = 1.
    carve.AddComponent<BoxCollider>().SetSize({0.6f, 1.0f, 3.0f});
    GameObject& ignored = engine().CreateObject("NotAnOccluder");
    ignored.SetLayer(GameLayers::Default);
    ignored.transform().SetPosition({2.0f, 3.0f, 1.0f});
    ignored.AddComponent<BoxCollider>().SetSize({0.6f, 1.0f, 3.0f});
  });
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    GameObject* layer = scene.Layer(k);
    // Nine cells less the three under the occluder. The wall stands above the quarry and carves
    // both layers, not just the upper one.
    EXPECT_EQ(layer->transform().childCount(), 6);
    for (Transform* child : layer->transform().children()) EXPECT_NE(child->position().x, 0.0f);
  }
  EXPECT_EQ(scene.controller->GetTotalBlockCount(), 12);
}

TEST_F(QuarryBlockGenerator, ColourTableZeroColoursTheBoundary) {
  QuarryScene scene = BuildQuarry(engine(), {.boundColours = {Color::red, Color::blue}});
  EXPECT_EQ(scene.generator->quarryColourConfigIndex, 0);
  // Stops the test when the count is wrong, since the next lines index both materials.
  ASSERT_EQ(scene.bound->sharedMaterials().size(), 2u);
  EXPECT_EQ(scene.bound->sharedMaterials()[0]->color(), Color::red);
  EXPECT_EQ(scene.bound->sharedMaterials()[1]->color(), Color::blue);
}

TEST_F(QuarryBlockGenerator, LayersBeyondTheTemplatesReuseTheLastOne) {
  QuarryScene scene = BuildQuarry(engine(), {.xCells = 2, .zCells = 2, .layers = 3, .templates = 1});
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.Layer(k)->transform().childCount(), 4) << k;
  EXPECT_TRUE(logCapture().ContainsSubstring("3 layers but 1 block templates"));
}

TEST_F(QuarryBlockGenerator, WithoutTemplatesTheQuarryStaysEmpty) {
  QuarryScene scene = BuildQuarry(engine(), {.layers = 2, .templates = 0});
  // Running frames shows that the other quarry objects cope with having no layers.
  StepFrames(2);
  EXPECT_TRUE(scene.generator->ListParentBlocks().empty());
  EXPECT_EQ(scene.controller->GetTotalBlockCount(), 0);
  EXPECT_TRUE(logCapture().ContainsSubstring("no block templates"));
}

}  // namespace
