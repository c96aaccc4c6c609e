/*
 * Lays out text in two stages: it breaks the decoded characters into measured lines, then walks
 * those lines from the top down and emits a quad for each visible glyph. Measure supplies the
 * widths that both wrapping and horizontal alignment depend on. Line widths leave out trailing
 * spaces, so these do not shift centred or right-aligned text. An unloaded atlas, empty text or a
 * size of zero or less gives an empty result.
 */
#include "engine/platform/TextLayout.h"

#include <algorithm>

#include "engine/platform/Utf8.h"

namespace {

struct Line {
  std::vector<char32_t> chars;
  float width = 0;
};

class Measure {
 public:
  Measure(FontAtlas& atlas, FontStyle font, float scale)
      : atlas_(atlas), font_(font), scale_(scale) {}
  // Pen advance of `c` after `previous` (0 at a line start), kerning included.
  float Advance(char32_t previous, char32_t c) const {
    float a = atlas_.Glyph(font_, c).advance;
    if (previous) a += atlas_.Kerning(font_, previous, c);
    return a * scale_;
  }
  float Width(const std::vector<char32_t>& chars) const {
    float w = 0;
    for (size_t i = 0; i < chars.size(); ++i) w += Advance(i ? chars[i - 1] : 0, chars[i]);
    return w;
  }

 private:
  FontAtlas& atlas_;
  FontStyle font_;
  float scale_;
};

void TrimTrailingSpaces(Line& line, const Measure& measure) {
  while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back();
  line.width = measure.Width(line.chars);
}

// Greedy wrapping: whole words while they fit, a word wider than the box split by characters.
void WrapParagraph(const std::vector<char32_t>& paragraph, float maxWidth, const Measure& measure,
                   std::vector<Line>& lines) {
  // `line` collects words until the next one would not fit. If five equally wide characters fit,
  // "aa bb cc" first gathers "aa bb "; adding "cc" is too wide, so "aa bb" is pushed and "cc" is
  // tried again on an empty line.
  Line line;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = i;
    while (end < paragraph.size() && paragraph[end] != U' ') ++end;
    while (end < paragraph.size() && paragraph[end] == U' ') ++end;  // a word keeps its spaces
    std::vector<char32_t> word(paragraph.begin() + static_cast<long>(i),
                               paragraph.begin() + static_cast<long>(end));
    std::vector<char32_t> candidate = line.chars;
    candidate.insert(candidate.end(), word.begin(), word.end());
    std::vector<char32_t> trimmed = candidate;
    while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
    // The test ignores trailing spaces, so they cannot force a break by themselves, and a line of
    // nothing but spaces is accepted whatever the box width.
    if (measure.Width(trimmed) <= maxWidth || trimmed.empty()) {
      line.chars = std::move(candidate);
    } else if (!line.chars.empty()) {
      TrimTrailingSpaces(line, measure);
      lines.push_back(std::move(line));
      line = Line{};
      continue;  // the word starts the next line
    } else {
      // Alone and still too wide: as many characters as fit, at least one.
      size_t fit = 1;
      while (fit < word.size() &&
             measure.Width(std::vector<char32_t>(
                 word.begin(), word.begin() + static_cast<long>(fit + 1))) <= maxWidth) {
        ++fit;
      }
      line.chars.assign(word.begin(), word.begin() + static_cast<long>(fit));
      TrimTrailingSpaces(line, measure);
      lines.push_back(std::move(line));
      line = Line{};
      // Only the characters placed are consumed; the rest of the word is scanned again as a word
      // of its own. Since `fit` starts at 1, each pass moves forward even in a box narrower than
      // one glyph.
      i += fit;
      continue;
    }
    i = end;
  }
  TrimTrailingSpaces(line, measure);
  lines.push_back(std::move(line));
}

}  // namespace

TextLayoutResult LayoutText(FontAtlas& atlas, std::string_view text, const TextStyle& style,
                            float boxWidth, float boxHeight) {
  TextLayoutResult result;
  if (!atlas.loaded() || text.empty() || style.size <= 0.0f) return result;
  const float scale = style.size / FontAtlas::kBakeSize;
  const Measure measure(atlas, style.font, scale);

  std::vector<Line> lines;
  std::vector<char32_t> paragraph;
  const std::vector<char32_t> chars = DecodeUtf8(text);
  // The loop runs one step past the last character so that the end of the text closes the final
  // paragraph just as '\n' does. "a\n" therefore gives two lines, the second empty, and `lines`
  // holds at least one entry, which the size() - 1 below relies on.
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i < chars.size() && chars[i] != U'\n') {
      if (chars[i] != U'\r') paragraph.push_back(chars[i] == U'\t' ? U' ' : chars[i]);
      continue;
    }
    if (style.wrap && boxWidth > 0.0f) {
      WrapParagraph(paragraph, boxWidth, measure, lines);
    } else {
      Line line{paragraph, 0};
      TrimTrailingSpaces(line, measure);
      lines.push_back(std::move(line));
    }
    paragraph.clear();
  }

  const FontMetrics& m = atlas.metrics(style.font);
  const float ascent = m.ascent * scale;
  const float descent = m.descent * scale;
  const float lineHeight = m.lineHeight() * scale * style.lineSpacing;
  // With ascent 24, descent -8, line height 40 and three lines this is 32 + 80 = 112. Line spacing
  // affects only the gaps between baselines, not the first or last line's own extent.
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  float top = boxHeight;  // TextAlignY::Top
  // A block of 112 in a box of 200 gets its top at 156, leaving 44 above and 44 below.
  if (style.alignY == TextAlignY::Middle) top = (boxHeight + blockHeight) * 0.5f;
  if (style.alignY == TextAlignY::Bottom) top = blockHeight;

  result.lineCount = static_cast<int>(lines.size());
  result.height = blockHeight;
  float baseline = top - ascent;
  for (const Line& line : lines) {
    result.width = std::max(result.width, line.width);
    float pen = 0.0f;
    if (style.alignX == TextAlignX::Center) pen = (boxWidth - line.width) * 0.5f;
    if (style.alignX == TextAlignX::Right) pen = boxWidth - line.width;
    char32_t previous = 0;
    for (char32_t c : line.chars) {
      // The pen has to add up advance and kerning just as Measure::Advance does, or the drawn
      // glyphs would not match the widths used for wrapping and alignment.
      if (previous) pen += atlas.Kerning(style.font, previous, c) * scale;
      const GlyphInfo& g = atlas.Glyph(style.font, c);
      if (g.visible) {
        result.quads.push_back({pen + g.x0 * scale, baseline + g.y0 * scale, pen + g.x1 * scale,
                                baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
      }
      pen += g.advance * scale;
      previous = c;
    }
    baseline -= lineHeight;
  }
  return result;
}
