/*
 * Checks the text path from bytes to glyph quads without a window or renderer: decoding UTF-8,
 * laying out lines in a box, and baking glyphs into the atlas. Layout coordinates start at the
 * bottom-left of the box with y up, so the top line is near the box height. The layout tests share
 * one atlas that is loaded once and keeps its glyphs from test to test, so none of them may assume
 * it is empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/Utf8.h"

// In these cases every byte that cannot be part of a valid sequence gives its own U+FFFD, and
// decoding resumes at the next byte. For a valid one, E2 82 AC contributes the bits 0x2, 0x02 and
// 0x2C, which join to 0x20AC.
TEST(PlatformText, Utf8DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9", U"\u00E9"},                  // é
      {"\xE2\x82\xAC", U"\u20AC"},              // €
      {"\xF0\x9F\x92\x8E", U"\U0001F48E"},      // four bytes
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},  // cut short in the middle
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> got = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.text;
  }
}

class PlatformTextLayout : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the font files are read a single time.
  static void SetUpTestSuite() {
    atlas_ = new FontAtlas();
    std::string error;
    ASSERT_TRUE(atlas_->Load(FontAtlas::DefaultPath(FontStyle::Regular),
                             FontAtlas::DefaultPath(FontStyle::Bold), &error))
        << error;
  }
  static void TearDownTestSuite() {
    // The suite owns the atlas through a raw pointer, so it is freed here and reset to avoid
    // leaving it dangling.
    delete atlas_;
    atlas_ = nullptr;
  }

  static TextLayoutResult Layout(const std::string& text, TextStyle style, float w, float h) {
    return LayoutText(*atlas_, text, style, w, h);
  }
  // These four helpers give the extent of all quads together. With no quads the starting value of
  // 1e9 or -1e9 comes back, so a caller that needs real edges has to know that quads exist.
  static float MinX(const TextLayoutResult& r) {
    float v = 1e9f;
    for (const TextQuad& q : r.quads) v = std::min(v, q.x0);
    return v;
  }
  static float MaxX(const TextLayoutResult& r) {
    float v = -1e9f;
    for (const TextQuad& q : r.quads) v = std::max(v, q.x1);
    return v;
  }
  static float MinY(const TextLayoutResult& r) {
    float v = 1e9f;
    for (const TextQuad& q : r.quads) v = std::min(v, q.y0);
    return v;
  }
  static float MaxY(const TextLayoutResult& r) {
    float v = -1e9f;
    for (const TextQuad& q : r.quads) v = std::max(v, q.y1);
    return v;
  }

  static FontAtlas* atlas_;
};
FontAtlas* PlatformTextLayout::atlas_ = nullptr;

TEST_F(PlatformTextLayout, AlignmentPlacesTheBlockInTheBox) {
  const float w = 600, h = 300;
  struct Case {
    TextAlignX x;
    TextAlignY y;
  } cases[] = {{TextAlignX::Left, TextAlignY::Top},
               {TextAlignX::Center, TextAlignY::Middle},
               {TextAlignX::Right, TextAlignY::Bottom}};
  for (const Case& c : cases) {
    TextStyle style;
    style.size = 40;
    style.alignX = c.x;
    style.alignY = c.y;
    const TextLayoutResult r = Layout("HHHH", style, w, h);
    // One quad per letter, and also the guarantee that the extents below come from real quads.
    ASSERT_EQ(r.quads.size(), 4u);
    const float left = MinX(r), right = MaxX(r), bottom = MinY(r), top = MaxY(r);
    // Side bearings and the distance-field padding keep glyph quads a few pixels off the edge.
    constexpr float slack = 12;
    switch (c.x) {
      case TextAlignX::Left: EXPECT_NEAR(left, 0, slack); break;
      // Compares the gaps on both sides: in a box 600 wide, a block from 200 to 400 leaves 200
      // left and 600 - 400 = 200 right. Padding is equal on both sides, so 2 pixels of tolerance
      // are enough.
      case TextAlignX::Center: EXPECT_NEAR(left, w - right, 2); break;
      case TextAlignX::Right: EXPECT_NEAR(right, w, slack); break;
    }
    switch (c.y) {
      case TextAlignY::Top: EXPECT_NEAR(top, h, slack); break;
      case TextAlignY::Middle: EXPECT_NEAR((top + bottom) * 0.5f, h * 0.5f, slack); break;
      case TextAlignY::Bottom: EXPECT_NEAR(bottom, 0, slack); break;
    }
    EXPECT_LE(top, h + 1);
    EXPECT_GE(bottom, -1 - slack);
  }
}

TEST_F(PlatformTextLayout, WrapsAtWordsAndKeepsLinesInsideTheBox) {
  TextStyle style;
  style.size = 40;
  const std::string text = "the quick brown fox jumps over the lazy dog";
  // The box is wide enough for the whole sentence, which gives a single-line reference for the
  // wrapped result.
  const TextLayoutResult one = Layout(text, style, 5000, 100);
  const TextLayoutResult wrapped = Layout(text, style, 300, 400);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_GT(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.width, 300.0f);
  // The reported width has to fit exactly, while the quads may reach up to 6 pixels further
  // because they include padding around the glyphs.
  EXPECT_LE(MaxX(wrapped), 300.0f + 6);
  // The same glyphs, only placed on more lines.
  EXPECT_EQ(one.quads.size(), wrapped.quads.size());

  // Without wrapping only explicit newlines break.
  style.wrap = false;
  EXPECT_EQ(Layout(text, style, 300, 400).lineCount, 1);
  // The empty line between the two newlines counts too: "a", "b", "" and "c" make four.
  EXPECT_EQ(Layout("a\nb\n\nc", style, 300, 400).lineCount, 4);

  // A word wider than the box is split rather than left sticking out.
  style.wrap = true;
  // Sixteen letters with no blank offer no word boundary, so the break has to fall inside the
  // word.
  const TextLayoutResult split = Layout("WWWWWWWWWWWWWWWW", style, 200, 400);
  EXPECT_GT(split.lineCount, 1);
  EXPECT_LE(split.width, 200.0f);
}

TEST_F(PlatformTextLayout, LinesStackDownwardsAndScaleWithSize) {
  TextStyle style;
  style.size = 40;
  style.wrap = false;
  const TextLayoutResult two = Layout("A\nA", style, 400, 400);
  ASSERT_EQ(two.quads.size(), 2u);
  // The bottom of the first quad is held against the top of the second. One pixel of overlap is
  // allowed because of the padding.
  EXPECT_GT(two.quads[0].y0, two.quads[1].y1 - 1) << "the second line sits below the first";

  style.size = 80;
  const TextLayoutResult big = Layout("A", style, 400, 400);
  style.size = 40;
  const TextLayoutResult small = Layout("A", style, 400, 400);
  // Twice the font size must give twice the quad width, to within a pixel.
  EXPECT_NEAR(big.quads[0].x1 - big.quads[0].x0, 2 * (small.quads[0].x1 - small.quads[0].x0), 1);

  style.font = FontStyle::Bold;
  const TextLayoutResult bold = Layout("mmmm", style, 1000, 400);
  style.font = FontStyle::Regular;
  const TextLayoutResult regular = Layout("mmmm", style, 1000, 400);
  EXPECT_GT(bold.width, regular.width) << "the bold face is the wider one";

  EXPECT_TRUE(Layout("", style, 100, 100).quads.empty());
  EXPECT_TRUE(Layout("   ", style, 100, 100).quads.empty()) << "blanks have no quads";
}

TEST_F(PlatformTextLayout, AtlasBakesEachGlyphOnceAndFallsBackForMissingOnes) {
  // Earlier tests may already have added glyphs, so revisions are compared with each other and not
  // with fixed numbers.
  const uint64_t before = atlas_->revision();
  const GlyphInfo& first = atlas_->Glyph(FontStyle::Regular, U'\u00E9');
  const uint64_t afterFirst = atlas_->revision();
  const GlyphInfo& again = atlas_->Glyph(FontStyle::Regular, U'\u00E9');
  // Comparing addresses shows that the second lookup returned the cached entry and not an equal
  // copy.
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(atlas_->revision(), afterFirst) << "a cached glyph changes nothing";
  EXPECT_TRUE(first.visible);
  // Not strictly greater, so the check also holds if the glyph was baked before this test ran.
  EXPECT_GE(afterFirst, before);

  // A private-use character the font lacks shows as '?'.
  const GlyphInfo& missing = atlas_->Glyph(FontStyle::Regular, U'\U000F0000');
  // `missing` is read after this further lookup, so the test depends on references from Glyph
  // staying valid while others are fetched.
  const GlyphInfo& question = atlas_->Glyph(FontStyle::Regular, U'?');
  EXPECT_EQ(missing.u0, question.u0);
  EXPECT_EQ(missing.advance, question.advance);
  EXPECT_FALSE(atlas_->Glyph(FontStyle::Regular, U' ').visible);

  // Glyph pixels are in the atlas: the distance field peaks inside the outline.
  const GlyphInfo& h = atlas_->Glyph(FontStyle::Bold, U'H');
  uint8_t peak = 0;
  // Texture coordinates are fractions of the atlas, so multiplying by its size gives pixels. v1 is
  // the smaller edge here and the rows run from v1 to v0. The atlas holds one byte per pixel,
  // stored row by row, hence y * size + x.
  for (int y = static_cast<int>(h.v1 * FontAtlas::kAtlasSize);
       y < static_cast<int>(h.v0 * FontAtlas::kAtlasSize); ++y) {
    for (int x = static_cast<int>(h.u0 * FontAtlas::kAtlasSize);
         x < static_cast<int>(h.u1 * FontAtlas::kAtlasSize); ++x) {
      peak = std::max(peak, atlas_->pixels()[static_cast<size_t>(y) * FontAtlas::kAtlasSize +
                                             static_cast<size_t>(x)]);
    }
  }
  EXPECT_GT(peak, 128);
}

TEST(PlatformTextFonts, MissingFontFilesAreReported) {
  FontAtlas atlas;
  std::string error;
  // Only the regular path is bad. A valid bold font must not make the atlas count as loaded.
  EXPECT_FALSE(
      atlas.Load("/nonexistent/font.ttf", FontAtlas::DefaultPath(FontStyle::Bold), &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_FALSE(atlas.loaded());
  // Layout with an unloaded atlas has to return no quads, so callers get an empty result when the
  // fonts are missing.
  EXPECT_TRUE(LayoutText(atlas, "abc", TextStyle{}, 100, 100).quads.empty());
}
