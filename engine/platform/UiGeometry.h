#pragma once
// UiGeometry: the UI draw list as triangles for the UI program — one quad per image (its shape is
// cut out by a distance field in the fragment shader) and one per glyph of each text. Quads follow
// the elements' screen corners, so rotated and scaled elements draw as they are hit.

#include <vector>

#include "engine/platform/FontAtlas.h"
#include "engine/ui/UiDrawList.h"

class Image;
class Text;

struct UiVertex {
  float x, y;            // screen pixels, y up
  float localX, localY;  // shapes: canvas units from the shape's centre; text: atlas uv
  float r, g, b, a;
  float shape[4];  // mode (0 rectangle, 1 rounded, 2 circle, 3 ring, 4 text), half size, radius
  float fill[4];   // radial fill: on, start angle, signed sweep (radians)
};

class UiGeometryBuilder {
 public:
  explicit UiGeometryBuilder(FontAtlas& atlas) : atlas_(atlas) {}

  // Appends the quads of `items` in order; returns how many quads were added.
  int Build(const std::vector<UiDrawItem>& items, std::vector<UiVertex>& out);

 private:
  int AddImage(const UiDrawItem& item, const Image& image, std::vector<UiVertex>& out);
  int AddText(const UiDrawItem& item, const Text& text, std::vector<UiVertex>& out);

  FontAtlas& atlas_;
};
