/*
 * Checks colour arithmetic, conversion to and from HSV, and conversion to bytes. Float colours may
 * leave the range 0 to 1: arithmetic does not clamp them, and HSVToRGB does so depending on its
 * last argument. Color32 is where values are forced into 0 to 255. The HSV tests first compare
 * known values and then send colours both ways, so an error shared by both directions would still
 * show in the table.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/math/MathTestSupport.h"

namespace {

TEST(MathColor, NamedColours) {
  EXPECT_TRUE(ColorNear(Color::yellow, Color(1, 0.92f, 0.016f, 1), 0));
  EXPECT_TRUE(ColorNear(Color::clear, Color(0, 0, 0, 0), 0));
  EXPECT_TRUE(ColorNear(Color::grey, Color::gray, 0));
  EXPECT_EQ(Color().a, 1.0f);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(MathColor, ArithmeticAndLerp) {
  // Alpha takes part in the arithmetic like the other channels and is not clamped: 1 + 1 = 2 here,
  // and 1 - 1 = 0 in the subtraction.
  EXPECT_TRUE(Color::red + Color::green == Color(1, 1, 0, 2));
  EXPECT_TRUE(Color::white - Color::red == Color(0, 1, 1, 0));
  EXPECT_TRUE(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f) == Color(0.5f, 0.25f, 0.1f, 0.5f));
  EXPECT_TRUE(2.0f * Color::gray == Color(1, 1, 1, 2));
  EXPECT_TRUE(Color::white / 4.0f == Color(0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 5.0f) == Color::white);
  // Black to gray at 4 gives 4 * 0.5 = 2, while the clamped Lerp above stops at white.
  EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::gray, 4.0f) == Color(2, 2, 2, 1));
  // A difference of 0.001 in one channel is already enough to make colours unequal.
  EXPECT_FALSE(Color::red == Color(1, 0.001f, 0, 1));
  EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::green.grayscale(), 0.587f, 1e-6f);
  EXPECT_EQ(Color(0.2f, 3.0f, 0.5f, 9.0f).maxColorComponent(), 3.0f);  // alpha does not count
}

TEST(MathColor, RgbToHsvKnownValues) {
  struct Case { Color rgb; float h, s, v; };
  // Hue is a fraction of a full turn, so green is at 1/3. For (0.5, 0.25, 0.25) the value is the
  // largest channel, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5. Greys and black have no
  // hue of their own and give 0.
  const Case cases[] = {
      {Color::red, 0.0f, 1.0f, 1.0f},
      {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
      {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
      {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
      {Color::gray, 0.0f, 0.0f, 0.5f},
      {Color::black, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // Starting at -1, which no case expects, exposes an output that was never written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(s, c.s, 1e-6f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(v, c.v, 1e-6f) << ::testing::PrintToString(c.rgb);
  }
}

TEST(MathColor, HsvRoundTrip) {
  const Color colours[] = {Color::red,           Color::yellow,           Color::cyan,
                           Color(0.2f, 0.7f, 0.4f), Color(0.9f, 0.1f, 0.6f), Color(0.3f, 0.3f, 0.8f),
                           Color(0.05f, 0.02f, 0.01f), Color::gray};
  for (const Color& c : colours) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    EXPECT_GE(h, 0.0f);
    // Hue stays below 1, so red comes back as 0 and has a single form.
    EXPECT_LT(h, 1.0f);
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(h, s, v), c, 1e-5f));
  }
  // Hue wraps: 1 is 0 again.
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(1.0f, 1, 1), Color::red, 1e-6f));
  // With no saturation the hue has no effect, and the result is a grey of the given value.
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.5f, 0, 0.3f), Color(0.3f, 0.3f, 0.3f), 1e-6f));
}

TEST(MathColor, HdrFlagDecidesWhetherValueAboveOneSurvives) {
  // Value 2 at saturation 0.5 gives a largest channel of 2 and a smallest of 2 * (1 - 0.5) = 1.
  // Without the flag the 2 is cut to 1, which leaves white.
  const Color hdr = Color::HSVToRGB(0.0f, 0.5f, 2.0f, true);
  EXPECT_TRUE(ColorNear(hdr, Color(2.0f, 1.0f, 1.0f), 1e-6f));
  const Color ldr = Color::HSVToRGB(0.0f, 0.5f, 2.0f, false);
  EXPECT_TRUE(ColorNear(ldr, Color(1.0f, 1.0f, 1.0f), 1e-6f));
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.25f, 0.5f, 0.8f, false), Color::HSVToRGB(0.25f, 0.5f, 0.8f, true), 0));
  float h, s, v;
  Color::RGBToHSV(hdr, h, s, v);
  EXPECT_NEAR(v, 2.0f, 1e-6f);
  EXPECT_NEAR(s, 0.5f, 1e-6f);
}

TEST(MathColor, Color32ConversionsClampAndRound) {
  const Color32 c(Color(1.0f, 0.5f, -1.0f, 2.0f));
  // 0.5 * 255 = 127.5 rounds up to 128; -1 and 2 are clamped to the ends.
  EXPECT_EQ(c, Color32(255, 128, 0, 255));
  // NaN has to be caught before the cast, as converting it to an integer is undefined in C++. It
  // becomes 0.
  EXPECT_EQ(Color32(Color(0.0f, 0.0f, std::nanf(""), 0.0f)), Color32(0, 0, 0, 0));
  EXPECT_TRUE(ColorNear(static_cast<Color>(Color32(255, 0, 51, 102)), Color(1, 0, 0.2f, 0.4f), 1e-6f));
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(128, 128, 128, 128));
  // Every byte survives a trip through float.
  for (int i = 0; i < 256; ++i) {
    // The counter is an int because a byte could never reach 256, and the loop would not end.
    const auto b = static_cast<std::uint8_t>(i);
    ASSERT_EQ(Color32(static_cast<Color>(Color32(b, b, b, b))), Color32(b, b, b, b));
  }
}

}  // namespace
