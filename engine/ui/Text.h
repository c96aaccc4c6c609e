#pragma once
// Text: a UTF-8 label drawn in its rectangle. Text does not catch pointers unless asked to.

#include <string>

#include "engine/ui/Graphic.h"

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Graphic(false), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Glyph height in canvas units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);  // at least 1
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool bold() const { return bold_; }
  void SetBold(bool bold);

  // Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 0.5 middle, 1 top) placement
  // of the text block inside the rectangle.
  static float HorizontalPlacement(TextAnchor anchor);
  static float VerticalPlacement(TextAnchor anchor);

 private:
  std::string text_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool bold_ = false;
};
