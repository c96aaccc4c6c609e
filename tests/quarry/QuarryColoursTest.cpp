/*
 * Checks the quarry's colour code from the data row to the renderer: the hue read from a row's gem
 * colour, the lookup of rows by level index, the colouring of material instances slot by slot, and
 * the clearing of a renderer's overrides when a component is created. The last two groups build
 * real objects in the test engine, while the first two work on plain data.
 */
#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/quarry/PlayGPUINST.h"
#include "game/quarry/QuarryBoundMaterialController.h"
#include "game/quarry/QuarryLevelColourConfig.h"
#include "tests/support/EngineTest.h"

namespace {

// The fixtures share their names with the game classes, so inside this namespace the bare name
// means the fixture and the tests write a leading :: to reach the game class.
class QuarryLevelColourConfig : public EngineTest {};
class QuarryBoundMaterialController : public EngineTest {};
class PlayGPUINST : public EngineTest {};

TEST_F(QuarryLevelColourConfig, DroppedGemHueIsTheHsvHue) {
  struct Case {
    Color colour;
    float hue;
  };
  // Hue runs from 0 to 1 around the colour circle, so green at 120 of 360 degrees is 1/3 and
  // yellow at 60 degrees is 1/6.
  for (const Case& c : {Case{Color::red, 0.0f}, Case{Color::green, 1.0f / 3.0f}, Case{Color::blue, 2.0f / 3.0f},
                        Case{Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f}}) {
    QuarryLevelData row;
    row.droppedGemColour = c.colour;
    EXPECT_NEAR(row.DroppedGemColourHValue(), c.hue, 1e-5f);
  }
}

TEST_F(QuarryLevelColourConfig, RowsAreReachedByIndexAndNoneOutsideTheTable) {
  ::QuarryLevelColourConfig config;
  config.quarryLevelDatas = {{Color::red, true, Color::red, Color::clear}, {Color::blue, false, Color::blue, Color::white}};
  ASSERT_NE(config.GetLevelData(1), nullptr);
  EXPECT_EQ(config.GetLevelData(1)->levelColour, Color::blue);
  EXPECT_FALSE(config.GetLevelData(1)->usePrimaryBlock);
  // With two rows, index 2 is the first one past the end.
  EXPECT_EQ(config.GetLevelData(2), nullptr);
  EXPECT_EQ(config.GetLevelData(-1), nullptr);
  EXPECT_EQ(config.GetData().size(), 2u);
}

TEST_F(QuarryBoundMaterialController, EachSlotTakesItsRowsColourOnItsOwnInstance) {
  auto shared = Material::Create("Standard", Color::gray);
  GameObject& go = engine().CreateObject("Bound");
  auto& renderer = go.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  // One material fills all three slots, so a write to the shared object would show in every slot.
  renderer.SetSharedMaterials({shared, shared, shared});
  auto& controller = go.AddComponent<::QuarryBoundMaterialController>();
  controller.quarryRenderer = &renderer;

  controller.SetMaterials({{Color::red, true, Color::red, Color::clear}, {Color::green, true, Color::green, Color::clear}});
  ASSERT_EQ(controller.quarryWholeBoundMaterials.size(), 3u);
  EXPECT_EQ(controller.quarryWholeBoundMaterials[0]->color(), Color::red);
  EXPECT_EQ(controller.quarryWholeBoundMaterials[1]->color(), Color::green);
  EXPECT_EQ(controller.quarryWholeBoundMaterials[2]->color(), Color::gray);  // no row for slot 2
  EXPECT_EQ(shared->color(), Color::gray);  // the shared material is untouched
}

TEST_F(QuarryBoundMaterialController, WithoutARendererNothingIsCollected) {
  auto& controller = engine().CreateObject("Bound").AddComponent<::QuarryBoundMaterialController>();
  controller.SetMaterials({{Color::red, true, Color::red, Color::clear}});
  EXPECT_TRUE(controller.quarryWholeBoundMaterials.empty());
}

TEST_F(PlayGPUINST, CreationReplacesTheRenderersOverridesByAnEmptyBlock) {
  engine().BeginBuild();
  GameObject& go = engine().CreateObject("BlockModel");
  auto& renderer = go.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  MaterialPropertyBlock tinted;
  tinted.SetColor("_Color", Color::red);
  renderer.SetPropertyBlock(tinted);
  go.AddComponent<::PlayGPUINST>();
  // The block survives AddComponent because the component's creation waits for EndBuild.
  ASSERT_TRUE(renderer.HasPropertyBlock());
  engine().EndBuild();
  EXPECT_FALSE(renderer.HasPropertyBlock());
}

}  // namespace
