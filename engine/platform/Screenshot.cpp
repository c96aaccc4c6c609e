/*
 * Keeps one rule: the buffer holds exactly width * height * 4 bytes, or the image is empty. The
 * constructor enforces it, and Pixel and WritePng index the buffer relying on it.
 */
#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A short write is not reported here; it sets the stream's error flag, which WritePng checks after
// encoding.
void AppendToFile(void* context, void* data, int size) {
  auto* file = static_cast<std::FILE*>(context);
  if (size > 0) std::fwrite(data, 1, static_cast<size_t>(size), file);
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

Screenshot::Screenshot(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  if (width_ <= 0 || height_ <= 0 ||
      rgba_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    width_ = height_ = 0;
    rgba_.clear();
  }
}

Color32 Screenshot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool Screenshot::WritePng(const std::filesystem::path& path, std::string* error) const {
  if (empty()) return Fail(error, "no image to write");
  // Cleared so that an older error is not reported as this one's cause.
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) {
    return Fail(error, "cannot write " + path.string() + ": " +
                           (errno ? std::strerror(errno) : "cannot open the file"));
  }
  const int ok = stbi_write_png_to_func(&AppendToFile, file.get(), width_, height_, 4, rgba_.data(),
                                        width_ * 4);
  // Buffered bytes may fail only when flushed, and ferror needs the stream still open.
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  // release() gives up ownership, so the file is closed once and the result of closing can be
  // checked.
  const int closed = std::fclose(file.release());
  if (!ok || !flushed || closed != 0) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // leave no truncated file behind
    return Fail(error, "cannot write " + path.string() + ": the disk refused the data");
  }
  return true;
}
