#pragma once
// Screenshot: an RGBA8 image read back from a rendered frame, rows top to bottom, and its PNG file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"

class Screenshot {
 public:
  Screenshot() = default;
  // `rgba` holds width * height * 4 bytes, the first row at the top of the image.
  Screenshot(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  // The pixel in column x, row y counted from the top; (0, 0, 0, 0) outside the image.
  Color32 Pixel(int x, int y) const;

  // Writes the image as PNG. An empty image or a path that cannot be written gives false and a
  // one-line reason in `error` (when given).
  bool WritePng(const std::filesystem::path& path, std::string* error) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};
