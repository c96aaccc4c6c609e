/*
 * Keeps an off-window framebuffer that a frame is drawn into and then shown or read back. The
 * order per frame is Ensure, BindForDrawing, the drawing itself, Resolve, then BlitToWindow or
 * ReadPixels, which both read the single-sample buffer. Without multisampling drawing goes
 * straight into that buffer and Resolve has nothing to do. A current GL context is needed
 * throughout.
 */
#include "engine/platform/gl/FrameTarget.h"

#include <cstring>

namespace {

GlFramebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

GlRenderbuffer MakeStorage(GLenum format, int width, int height, int samples) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
  return GlRenderbuffer(id);
}

}  // namespace

bool FrameTarget::Ensure(int width, int height, int samples) {
  if (width <= 0 || height <= 0) return false;
  // 0 and 1 both mean no multisampling; folding them together avoids a needless reallocation when
  // a caller switches between them.
  samples = samples > 1 ? samples : 0;
  if (resolveFbo_ && width == width_ && height == height_ && samples == samples_) return true;
  Release();

  resolveFbo_ = MakeFramebuffer();
  resolveColor_ = MakeStorage(GL_RGBA8, width, height, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            resolveColor_.id());
  if (samples > 1) {
    drawFbo_ = MakeFramebuffer();
    drawColor_ = MakeStorage(GL_RGBA8, width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              drawColor_.id());
  }
  // Attaches to the framebuffer bound last: drawFbo_ when multisampling, otherwise resolveFbo_.
  // Depth must have the same sample count as the colour beside it, or the framebuffer is
  // incomplete.
  depth_ = MakeStorage(GL_DEPTH_COMPONENT24, width, height, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Leaves no half-built target behind, so the next Ensure starts afresh.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void FrameTarget::Release() {
  drawFbo_.reset();
  resolveFbo_.reset();
  drawColor_.reset();
  depth_.reset();
  resolveColor_.reset();
  width_ = height_ = samples_ = 0;
}

void FrameTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? drawFbo_.id() : resolveFbo_.id());
  glViewport(0, 0, width_, height_);
}

void FrameTarget::Resolve() const {
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.id());
  // A multisample resolve needs source and destination of equal size, so any stretching is left to
  // BlitToWindow.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // At equal sizes pixels are copied exactly; smoothing is used only when the picture is
  // stretched.
  const GLenum filter = windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.id());
  // Rows are packed without padding, matching the `row` stride used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::vector<uint8_t> topDown(bottomUp.size());
  // GL returns the bottom row first. With height 3, output rows 0, 1, 2 come from input rows 2, 1,
  // 0.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
  }
  return topDown;
}
