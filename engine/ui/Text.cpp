/*
 * Stores the text and its style, calling MarkChanged only when a setter really alters something,
 * so repeated assignments cost nothing further. The placement helpers turn an anchor into
 * fractions of the free space.
 */
#include "engine/ui/Text.h"

#include <algorithm>

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  MarkChanged();
}

void Text::SetFontSize(int size) {
  // Clamped before the comparison, so asking for 0 when the size is already 1 counts as no change.
  size = std::max(size, 1);
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkChanged();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  MarkChanged();
}

void Text::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  MarkChanged();
}

float Text::HorizontalPlacement(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    // The three right-hand anchors.
    default: return 1.0f;
  }
}

// Measured upwards: 1 is the top and 0 the bottom.
float Text::VerticalPlacement(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return 1.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    default: return 0.0f;
  }
}
