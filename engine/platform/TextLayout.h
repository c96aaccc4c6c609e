#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a box, with line breaks at '\n', optional
// word wrapping at the box width, and horizontal and vertical alignment. Positions are pixels from
// the box's bottom-left corner, y up.

#include <string_view>
#include <vector>

#include "engine/platform/FontAtlas.h"

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.0f;  // em size in pixels
  FontStyle font = FontStyle::Regular;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  float lineSpacing = 1.0f;
  bool wrap = true;  // break lines that are wider than the box
};

struct TextQuad {
  float x0, y0, x1, y1;  // pixels from the box's bottom-left
  float u0, v0, u1, v1;  // atlas coordinates
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // from the top of the first line to the bottom of the last
};

TextLayoutResult LayoutText(FontAtlas& atlas, std::string_view text, const TextStyle& style,
                            float boxWidth, float boxHeight);
