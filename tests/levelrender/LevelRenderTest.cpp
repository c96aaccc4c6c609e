// Level 1 drawn offscreen at the portrait window size: the picture has the world and the UI in it.

#include <cstdlib>
#include <set>
#include <string>

#include "content/Scenes.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyLabel.h"
#include "game/ui/UIController.h"
#include "tests/platform/PlatformFixture.h"

namespace {

class PlatformLevelRender : public PlatformFixture {
 protected:
  void LoadLevelOne() {
    RegisterScenes(engine());
    ASSERT_TRUE(engine().scenes().LoadScene(1));
    StepSeconds(1.0f);
  }

  // Keeps the picture when LEVEL_RENDER_PNG names a file, to look at it.
  static void Keep(const Screenshot& shot) {
    const char* path = std::getenv("LEVEL_RENDER_PNG");
    if (!path || !*path) return;
    std::string error;
    EXPECT_TRUE(shot.WritePng(path, &error)) << error;
  }
};

TEST_F(PlatformLevelRender, LevelOneFillsThePortraitWindowWithTheQuarryAndItsUi) {
  LoadLevelOne();
  const Screenshot shot = Capture();
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  Keep(shot);

  std::set<uint32_t> colours;
  for (int y = 0; y < shot.height(); y += 2) {
    for (int x = 0; x < shot.width(); x += 2) {
      const Color32 c = shot.Pixel(x, y);
      colours.insert((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    }
  }
  EXPECT_GT(colours.size(), 50u);

  // The lit quarry ahead of the car, not a dark mass: the upper middle of the screen is mostly
  // well lit and not the sky.
  const Rect ahead(100.0f, 540.0f, 440.0f, 300.0f);
  const Color32 sky(Color(0.55f, 0.75f, 0.95f));
  const int lit = Count(shot, ahead, [&](const Color32& c) {
    return Luma(c) > 90 && std::abs(c.b - sky.b) + std::abs(c.r - sky.r) > 40;
  });
  EXPECT_GT(lit, static_cast<int>(ahead.width * ahead.height * 0.6f));

  // The gold label draws: hiding its text changes the pixels where it stands.
  auto* ui = engine().FindObjectOfType<UIController>();
  ASSERT_TRUE(ui);
  CurrencyLabel* gold = ui->levelPanel.goldLabel.get();
  ASSERT_TRUE(gold);
  Text* text = gold->currencyCountText.get();
  ASSERT_TRUE(text);
  const auto* rect = dynamic_cast<const RectTransform*>(&text->transform());
  ASSERT_TRUE(rect);
  const Rect area = rect->ScreenRect();
  ASSERT_GT(area.width * area.height, 100.0f);
  text->gameObject().SetActive(false);
  StepFrames(1);
  const Screenshot without = Capture();
  int changed = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
      const Color32 a = At(shot, {static_cast<float>(x), static_cast<float>(y)});
      const Color32 b = At(without, {static_cast<float>(x), static_cast<float>(y)});
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
    }
  }
  EXPECT_GT(changed, 30) << "gold label at " << area.xMin() << "," << area.yMin() << " " << area.width << "x"
                         << area.height;
}

}  // namespace
