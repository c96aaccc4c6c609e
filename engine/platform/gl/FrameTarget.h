#pragma once
// FrameTarget: the off-window framebuffer a frame is drawn into (colour + depth at the drawable
// size, optionally multisampled). Drawing into our own framebuffer keeps screenshots independent of
// the window system's buffer swapping and of the size its surface happens to have.

#include <cstdint>
#include <vector>

#include "engine/platform/gl/GlHandle.h"

class FrameTarget {
 public:
  // (Re)allocates when the size or sample count changed; returns false if the driver refuses.
  bool Ensure(int width, int height, int samples);
  void Release();

  int width() const { return width_; }
  int height() const { return height_; }
  // Binds the framebuffer to draw into, with a viewport covering it.
  void BindForDrawing() const;
  // Resolves multisampling (when used) into the single-sample colour buffer.
  void Resolve() const;
  // Copies the resolved colour to the window's framebuffer, stretched to its size.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // RGBA8 pixels of the resolved colour, rows top to bottom.
  std::vector<uint8_t> ReadPixels() const;

 private:
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  GlFramebuffer drawFbo_;     // multisampled when samples_ > 1, else the same as resolveFbo_
  GlFramebuffer resolveFbo_;  // single-sample colour
  GlRenderbuffer drawColor_;
  GlRenderbuffer depth_;
  GlRenderbuffer resolveColor_;
};
