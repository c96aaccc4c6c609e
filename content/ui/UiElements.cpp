/*
 * Wraps the repeated steps of making UI objects, so that panel code reads as a list of elements.
 * Element creates and places a rectangle, Shape and Label put a graphic on an existing one, and
 * MakeButton builds on Shape.
 */
#include "content/ui/UiElements.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ui_content {

namespace {
// Pressed buttons darken clearly; buttons that cannot be used fade to grey.
ColorBlock ButtonColours() {
  ColorBlock colours;
  colours.highlightedColor = Color(0.95f, 0.95f, 0.95f, 1.0f);
  colours.pressedColor = Color(0.65f, 0.65f, 0.65f, 1.0f);
  colours.disabledColor = Color(0.45f, 0.45f, 0.45f, 0.75f);
  return colours;
}
}  // namespace

Layout Layout::At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  // Equal anchors leave no spread, so the size delta is the element's real size.
  return Layout{anchor, anchor, position, size, pivot};
}

Layout Layout::Fill(float inset) {
  // The size is relative to the parent, hence negative for an inset, and counts both sides: an
  // inset of 6 in a 560 x 40 parent gives 548 x 28.
  return Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, Vector2::zero, {-2.0f * inset, -2.0f * inset}, {0.5f, 0.5f}};
}

RectTransform& Element(const std::string& name, Transform& parent, const Layout& layout) {
  GameObject& go = Engine::Current().CreateObjectWith<RectTransform>(name, &parent);
  // The cast holds because the object was created with a RectTransform as its transform.
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchors(layout.anchorMin, layout.anchorMax);
  rect.SetPivot(layout.pivot);
  rect.SetSizeDelta(layout.size);
  rect.SetAnchoredPosition(layout.position);
  return rect;
}

Image& Shape(RectTransform& rect, ImageShape shape, const Color& colour, bool catchesPointers) {
  auto& image = rect.gameObject().AddComponent<Image>();
  image.SetShape(shape);
  image.SetColor(colour);
  image.SetRaycastTarget(catchesPointers);
  return image;
}

Text& Label(RectTransform& rect, std::string text, int size, const Color& colour, TextAnchor alignment) {
  auto& label = rect.gameObject().AddComponent<Text>(std::move(text));
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetColor(colour);
  label.SetAlignment(alignment);
  return label;
}

Button& MakeButton(RectTransform& rect, const Color& colour) {
  // The face must catch pointers, or presses would pass through the button.
  Image& face = Shape(rect, ImageShape::RoundedRectangle, colour, true);
  face.SetCornerRadius(28.0f);
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&face);
  button.SetColors(ButtonColours());
  return button;
}

}  // namespace ui_content
