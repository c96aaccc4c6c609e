#pragma once
// InstanceStream: the frame's mesh instances in one GL buffer, uploaded once and read by both the
// shadow pass and the colour pass. Each instanced draw points the per-instance attributes of the
// bound vertex array at its own range.

#include <vector>

#include "engine/platform/MeshDrawList.h"
#include "engine/platform/gl/GlHandle.h"

class InstanceStream {
 public:
  static constexpr GLuint kFirstAttribute = 3;  // after the mesh stream's position, normal, uv

  void Upload(const std::vector<MeshInstance>& instances);
  // Binds attributes 3..10 of the current vertex array to the instances from `first` on.
  void BindAttributes(uint32_t first) const;
  void Release() {
    buffer_.reset();
    capacity_ = 0;
  }

 private:
  GlBuffer buffer_;
  size_t capacity_ = 0;  // instances the buffer holds
};
