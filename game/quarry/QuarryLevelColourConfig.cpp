/*
 * Derives a gem's hue by converting its RGB colour to HSV and dropping saturation and value.
 */
#include "game/quarry/QuarryLevelColourConfig.h"

float QuarryLevelData::DroppedGemColourHValue() const {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  Color::RGBToHSV(droppedGemColour, h, s, v);
  return h;
}
