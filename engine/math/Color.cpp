/*
 * Converts colours between RGB and HSV by splitting the hue circle into six sectors. RGBToHSV
 * finds the sector from the largest channel, and HSVToRGB uses it to arrange the channels. Alpha
 * is not carried through.
 */
#include "engine/math/Color.h"

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float maxChannel = Mathf::Max({rgb.r, rgb.g, rgb.b});
  const float minChannel = Mathf::Min({rgb.r, rgb.g, rgb.b});
  const float range = maxChannel - minChannel;
  v = maxChannel;
  s = maxChannel > 0.0f ? range / maxChannel : 0.0f;
  // Greys have no hue, and the divisions below need a nonzero range.
  if (range <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;  // hue in sixths of the circle
  if (maxChannel == rgb.r) {
    sector = (rgb.g - rgb.b) / range;
  } else if (maxChannel == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / range;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / range;
  }
  // Wraps negative hues: (1, 0, 0.5) gives sector -0.5, so h is about 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c(v, v, v, 1.0f);
  if (s > 0.0f) {
    // Hue 0.5 at full s and v gives sector 3, f = 0 and {p, q, v} = (0, 1, 1).
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int index = Mathf::Clamp(static_cast<int>(std::floor(sector)), 0, 5);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
      case 0: c = {v, t, p}; break;
      case 1: c = {q, v, p}; break;
      case 2: c = {p, v, t}; break;
      case 3: c = {p, q, v}; break;
      case 4: c = {t, p, v}; break;
      default: c = {v, p, q}; break;
    }
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}
