#pragma once
// Small builders for the screen UI, laid out in canvas units of the 1080 x 1920 reference screen.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button;
class RectTransform;
class Transform;

namespace ui_content {

struct Layout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 position;                 // anchored position of the pivot
  Vector2 size;                     // size minus the anchor spread
  Vector2 pivot{0.5f, 0.5f};

  // A fixed-size element whose pivot sits `position` from the anchor point.
  static Layout At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
  // An element spanning its parent, inset by `inset` on every side.
  static Layout Fill(float inset = 0.0f);
};

RectTransform& Element(const std::string& name, Transform& parent, const Layout& layout);
// A flat shape that lets pointers through unless `catchesPointers`.
Image& Shape(RectTransform& rect, ImageShape shape, const Color& colour, bool catchesPointers = false);
Text& Label(RectTransform& rect, std::string text, int size, const Color& colour = Color::white,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button of `colour` that darkens under the finger and dims while it cannot be used.
Button& MakeButton(RectTransform& rect, const Color& colour);

}  // namespace ui_content
